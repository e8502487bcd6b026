#pragma once

// Set once the engine has made its own application (engine/instance/HostApplication.cpp).
void markOwnHostApplication();
// True when the application is the engine's own: nobody sees its windows, so a dialog shown on it
// would wait for an answer that never comes.
bool isOwnHostApplication();
