#pragma once

// What the print bridge library exports; everything else in it stays hidden.
#if defined(_WIN32)
#if defined(RMIRELACCESS_BUILD)
#define RMIRELACCESS_API __declspec(dllexport)
#else
#define RMIRELACCESS_API __declspec(dllimport)
#endif
#else
#define RMIRELACCESS_API __attribute__((visibility("default")))
#endif
