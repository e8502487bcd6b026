#pragma once

// Runs `pertn render-form ...` from the library that holds it, beside the program: rendering
// needs fonts (QtGui) and the engine, which the other batch commands never load. Called before
// any application object exists, with main()'s arguments; the command's exit code.
int RunRenderForm(int& argc, char* argv[]);
