#ifndef FLUTTER_WINDOWS_H_
#define FLUTTER_WINDOWS_H_

#include <dxgi.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#include "flutter_export.h"
#include "flutter_messenger.h"
#include "flutter_plugin_registrar.h"

#if defined(__cplusplus)
extern "C" {
#endif

typedef void (*VoidCallback)(void* /* user data */);

typedef struct FlutterDesktopViewController* FlutterDesktopViewControllerRef;
typedef struct FlutterDesktopView* FlutterDesktopViewRef;
typedef struct FlutterDesktopEngine* FlutterDesktopEngineRef;
typedef int64_t FlutterDesktopViewId;

// How the engine picks a GPU.
typedef enum {
  NoPreference,
  LowPowerPreference,
  HighPerformancePreference,
} FlutterDesktopGpuPreference;

// Which thread runs the Dart UI isolate. Today's engine runs it on the platform (window) thread
// unless RunOnSeparateThread is asked for.
typedef enum {
  Default,
  RunOnPlatformThread,
  RunOnSeparateThread,
} FlutterDesktopUIThreadPolicy;

typedef enum {
  DefaultAccessibilityMode,
  IAccessibleMode,
  IAccessibleExMode,
} FlutterDesktopAccessibilityMode;

typedef enum {
  DefaultImpeller,
  EnabledImpeller,
  DisabledImpeller,
} FlutterDesktopImpellerSwitch;

typedef struct {
  // Relative paths are resolved against the folder of the executable.
  const wchar_t* assets_path;
  const wchar_t* icu_data_path;
  const wchar_t* aot_library_path;
  // Null or empty runs the application's default entrypoint.
  const char* dart_entrypoint;
  int dart_entrypoint_argc;
  const char** dart_entrypoint_argv;
  FlutterDesktopGpuPreference gpu_preference;
  FlutterDesktopUIThreadPolicy ui_thread_policy;
  FlutterDesktopAccessibilityMode accessibility_mode;
  FlutterDesktopImpellerSwitch impeller_switch;
  // The Flutter GPU API; needs Impeller.
  bool enable_flutter_gpu;
  // Where the engine keeps the GPU programs it compiles: null for its default folder under the
  // local application data, empty for nowhere, relative to the local application data.
  const wchar_t* program_cache_path;
} FlutterDesktopEngineProperties;

// Creates a view of |width| by |height| physical pixels for |engine|, running the engine if it is
// not running yet. Takes ownership of |engine|, also on failure. Returns null on failure.
FLUTTER_EXPORT FlutterDesktopViewControllerRef
FlutterDesktopViewControllerCreate(int width, int height, FlutterDesktopEngineRef engine);

FLUTTER_EXPORT void FlutterDesktopViewControllerDestroy(FlutterDesktopViewControllerRef controller);

FLUTTER_EXPORT FlutterDesktopViewId
FlutterDesktopViewControllerGetViewId(FlutterDesktopViewControllerRef controller);

FLUTTER_EXPORT FlutterDesktopEngineRef
FlutterDesktopViewControllerGetEngine(FlutterDesktopViewControllerRef controller);

FLUTTER_EXPORT FlutterDesktopViewRef
FlutterDesktopViewControllerGetView(FlutterDesktopViewControllerRef controller);

FLUTTER_EXPORT void FlutterDesktopViewControllerForceRedraw(
    FlutterDesktopViewControllerRef controller);

// Offers a message of the top-level window to the registered window procedure delegates. Returns
// true, with |result| set, when one of them consumed it.
FLUTTER_EXPORT bool FlutterDesktopViewControllerHandleTopLevelWindowProc(
    FlutterDesktopViewControllerRef controller, HWND hwnd, UINT message, WPARAM wparam,
    LPARAM lparam, LRESULT* result);

FLUTTER_EXPORT FlutterDesktopEngineRef
FlutterDesktopEngineCreate(const FlutterDesktopEngineProperties* engine_properties);

// Shuts the engine down and frees it. Returns false when it was not running.
FLUTTER_EXPORT bool FlutterDesktopEngineDestroy(FlutterDesktopEngineRef engine);

FLUTTER_EXPORT bool FlutterDesktopEngineRun(FlutterDesktopEngineRef engine,
                                            const char* entry_point);

// Deprecated: the engine's tasks run from the message loop. Runs what is due and returns the
// nanoseconds until the next scheduled task, or the largest value for none.
FLUTTER_EXPORT uint64_t FlutterDesktopEngineProcessMessages(FlutterDesktopEngineRef engine);

FLUTTER_EXPORT void FlutterDesktopEngineReloadSystemFonts(FlutterDesktopEngineRef engine);

FLUTTER_EXPORT FlutterDesktopPluginRegistrarRef
FlutterDesktopEngineGetPluginRegistrar(FlutterDesktopEngineRef engine, const char* plugin_name);

FLUTTER_EXPORT FlutterDesktopMessengerRef
FlutterDesktopEngineGetMessenger(FlutterDesktopEngineRef engine);

FLUTTER_EXPORT FlutterDesktopTextureRegistrarRef
FlutterDesktopEngineGetTextureRegistrar(FlutterDesktopEngineRef engine);

// Runs |callback| once, on the platform thread, after the next frame is drawn. Platform thread
// only.
FLUTTER_EXPORT void FlutterDesktopEngineSetNextFrameCallback(FlutterDesktopEngineRef engine,
                                                             VoidCallback callback,
                                                             void* user_data);

// Whether the calling thread is the engine's platform thread; from any thread.
FLUTTER_EXPORT bool FlutterDesktopEngineIsPlatformThread(FlutterDesktopEngineRef engine);

// Runs |callback| once on the platform thread, from its message loop; from any thread. A task
// dropped unrun (the engine shut down first) gets |on_cancel| instead, which may be null.
FLUTTER_EXPORT void FlutterDesktopEnginePostPlatformThreadTask(FlutterDesktopEngineRef engine,
                                                               VoidCallback callback,
                                                               VoidCallback on_cancel,
                                                               void* user_data);

FLUTTER_EXPORT HWND FlutterDesktopViewGetHWND(FlutterDesktopViewRef view);

// The DXGI adapter the view renders with, for the caller to release; null when there is none.
FLUTTER_EXPORT IDXGIAdapter* FlutterDesktopViewGetGraphicsAdapter(FlutterDesktopViewRef view);

// The DXGI adapter the engine renders with, in |adapter_out|, for the caller to release; false
// when there is none.
FLUTTER_EXPORT bool FlutterDesktopEngineGetGraphicsAdapter(FlutterDesktopEngineRef engine,
                                                           IDXGIAdapter** adapter_out);

// A message of a window that is not the engine's, for the application lifecycle to count the
// window. Returns true, with |result| set, when the message is consumed.
FLUTTER_EXPORT bool FlutterDesktopEngineProcessExternalWindowMessage(FlutterDesktopEngineRef engine,
                                                                     HWND hwnd, UINT message,
                                                                     WPARAM wparam, LPARAM lparam,
                                                                     LRESULT* result);

// The view of the first view controller, or null while there is none.
FLUTTER_EXPORT FlutterDesktopViewRef
FlutterDesktopPluginRegistrarGetView(FlutterDesktopPluginRegistrarRef registrar);

FLUTTER_EXPORT FlutterDesktopViewRef FlutterDesktopPluginRegistrarGetViewById(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopViewId view_id);

// Sees every message of the engine's top-level windows before they are handled. Returns true,
// with |result| set, to consume the message.
typedef bool (*FlutterDesktopWindowProcCallback)(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam,
                                                 void* user_data, LRESULT* result);

FLUTTER_EXPORT void FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopWindowProcCallback delegate,
    void* user_data);

FLUTTER_EXPORT void FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopWindowProcCallback delegate);

FLUTTER_EXPORT bool FlutterDesktopPluginRegistrarGetGraphicsAdapter(
    FlutterDesktopPluginRegistrarRef registrar, IDXGIAdapter** adapter_out);

FLUTTER_EXPORT UINT FlutterDesktopGetDpiForHWND(HWND hwnd);

FLUTTER_EXPORT UINT FlutterDesktopGetDpiForMonitor(HMONITOR monitor);

// Makes the C runtime's standard streams of the engine follow a console attached after start-up.
FLUTTER_EXPORT void FlutterDesktopResyncOutputStreams();

#if defined(__cplusplus)
}  // extern "C"
#endif

#endif  // FLUTTER_WINDOWS_H_
