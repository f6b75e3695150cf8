#ifndef FLUTTER_MACROS_H_
#define FLUTTER_MACROS_H_

// FLUTTER_DEPRECATED(message) marks a declaration deprecated for the library's users; the library
// itself builds without the warnings.
#ifdef FLUTTER_DESKTOP_LIBRARY
#define FLUTTER_DEPRECATED(message)
#elif defined(_WIN32)
#define FLUTTER_DEPRECATED(message) __declspec(deprecated(message))
#else
#define FLUTTER_DEPRECATED(message) __attribute__((deprecated(message)))
#endif

#endif  // FLUTTER_MACROS_H_
