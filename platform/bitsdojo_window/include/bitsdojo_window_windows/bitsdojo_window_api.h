#ifndef BITSDOJO_WINDOW_API_H_
#define BITSDOJO_WINDOW_API_H_

#include <stdint.h>
#include <windows.h>

#if defined(__cplusplus)
extern "C" {
#endif

// The kit's function table, which the Flutter side looks up by name in the host executable.
typedef struct BitsdojoWindowApi {
  // Grows with the table; entries are only ever appended.
  uint32_t version;
  // The main window the kit took hold of, or null.
  HWND (*getAppWindow)(void);
  // Until this is called with true, every attempt to show the main window is stopped.
  void (*setWindowCanBeShown)(bool can_be_shown);
  bool (*windowCanBeShown)(void);
  void (*showWindow)(HWND window);
  void (*hideWindow)(HWND window);
} BitsdojoWindowApi;

typedef BitsdojoWindowApi* (*BitsdojoWindowApiGetter)(void);

#define BITSDOJO_WINDOW_API_EXPORT_NAME "bitsdojo_window_api"

#if defined(__cplusplus)
}  // extern "C"
#endif

#endif  // BITSDOJO_WINDOW_API_H_
