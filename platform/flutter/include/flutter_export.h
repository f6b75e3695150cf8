#ifndef FLUTTER_EXPORT_H_
#define FLUTTER_EXPORT_H_

// Marks the C functions of the engine library: exported while the library itself is built,
// imported by every module that links against it.
#ifdef FLUTTER_DESKTOP_LIBRARY
#define FLUTTER_EXPORT __declspec(dllexport)
#else
#define FLUTTER_EXPORT __declspec(dllimport)
#endif

#endif  // FLUTTER_EXPORT_H_
