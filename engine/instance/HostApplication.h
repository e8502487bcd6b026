#pragma once

// The engine draws with Qt, which needs an application object. A caller that is a Qt program has
// one; a plain C program has none, and then the engine makes its own, on the offscreen platform and
// on the calling thread, the first time it is called. It is ended when the library is unloaded.
void startHostApplicationIfNone();
