#include <flutter_windows.h>

#include <memory>

#include "driver_port.h"
#include "engine.h"
#include "handle_checks.h"

using flutter_standin::Require;

namespace {

// A driver named in the environment plays the Dart side from the moment the engine runs.
bool RunEngine(FlutterDesktopEngine& engine) {
  bool was_running = engine.running();
  if (!engine.Run()) return false;
  if (!was_running) flutter_standin::DriverPort::AttachFromEnvironment(engine);
  return true;
}

}  // namespace

// Owns its engine: destroying the controller takes the engine and its views down.
struct FlutterDesktopViewController {
  FlutterDesktopEngine* engine = nullptr;
  // Borrowed from the engine, so it must not be deleted here.
  FlutterDesktopView* view = nullptr;
};

FlutterDesktopViewControllerRef FlutterDesktopViewControllerCreate(int width, int height,
                                                                   FlutterDesktopEngineRef engine) {
  std::unique_ptr<FlutterDesktopEngine> owned(Require(engine, __func__));
  if (!RunEngine(*owned)) return nullptr;
  FlutterDesktopView* view = owned->CreateImplicitView(width, height);
  if (!view) return nullptr;
  auto* controller = new FlutterDesktopViewController;
  controller->engine = owned.release();
  controller->view = view;
  return controller;
}

void FlutterDesktopViewControllerDestroy(FlutterDesktopViewControllerRef controller) {
  // The view first, then the engine the controller owns.
  Require(controller, __func__)->engine->DestroyImplicitView();
  delete controller->engine;
  delete controller;
}

FlutterDesktopViewId FlutterDesktopViewControllerGetViewId(
    FlutterDesktopViewControllerRef controller) {
  return Require(controller, __func__)->view->id();
}

// The engine still belongs to the controller; passing it to FlutterDesktopEngineDestroy would
// delete it twice.
FlutterDesktopEngineRef FlutterDesktopViewControllerGetEngine(
    FlutterDesktopViewControllerRef controller) {
  return Require(controller, __func__)->engine;
}

FlutterDesktopViewRef FlutterDesktopViewControllerGetView(
    FlutterDesktopViewControllerRef controller) {
  return Require(controller, __func__)->view;
}

void FlutterDesktopViewControllerForceRedraw(FlutterDesktopViewControllerRef controller) {
  Require(controller, __func__)->engine->ForceRedraw();
}

// True means that the lifecycle manager or a plugin's delegate handled the message, and the host
// should then return the result instead of processing the message itself.
bool FlutterDesktopViewControllerHandleTopLevelWindowProc(
    FlutterDesktopViewControllerRef controller, HWND hwnd, UINT message, WPARAM wparam,
    LPARAM lparam, LRESULT* result) {
  return Require(controller, __func__)
      ->engine->OfferTopLevelMessage(hwnd, message, wparam, lparam, result);
}

// The caller owns the new engine, which does not run yet. It has to be given to a view controller
// or destroyed, but not both.
FlutterDesktopEngineRef FlutterDesktopEngineCreate(
    const FlutterDesktopEngineProperties* engine_properties) {
  return new FlutterDesktopEngine(*Require(engine_properties, __func__));
}

bool FlutterDesktopEngineDestroy(FlutterDesktopEngineRef engine) {
  // Read before the delete, since the engine cannot be asked afterwards.
  bool was_running = Require(engine, __func__)->running();
  delete engine;
  return was_running;
}

bool FlutterDesktopEngineRun(FlutterDesktopEngineRef engine, const char* /*entry_point*/) {
  return RunEngine(*Require(engine, __func__));
}

void FlutterDesktopEngineReloadSystemFonts(FlutterDesktopEngineRef engine) {
  Require(engine, __func__)->ReloadSystemFonts();
}

FlutterDesktopPluginRegistrarRef FlutterDesktopEngineGetPluginRegistrar(
    FlutterDesktopEngineRef engine, const char* plugin_name) {
  // A null name is looked up as an empty one, because a std::string cannot be built from a null
  // pointer.
  return Require(engine, __func__)->Registrar(plugin_name ? plugin_name : "");
}

FlutterDesktopMessengerRef FlutterDesktopEngineGetMessenger(FlutterDesktopEngineRef engine) {
  return Require(engine, __func__)->messenger();
}

FlutterDesktopTextureRegistrarRef FlutterDesktopEngineGetTextureRegistrar(
    FlutterDesktopEngineRef engine) {
  return Require(engine, __func__)->texture_registrar();
}

HWND FlutterDesktopViewGetHWND(FlutterDesktopViewRef view) {
  return Require(view, __func__)->hwnd();
}

uint64_t FlutterDesktopEngineProcessMessages(FlutterDesktopEngineRef engine) {
  return Require(engine, __func__)->ProcessMessages();
}

void FlutterDesktopEngineSetNextFrameCallback(FlutterDesktopEngineRef engine, VoidCallback callback,
                                              void* user_data) {
  // The engine calls whatever it was given once the frame is drawn.
  Require(callback, __func__);
  Require(engine, __func__)->SetNextFrameCallback([callback, user_data] { callback(user_data); });
}

bool FlutterDesktopEngineIsPlatformThread(FlutterDesktopEngineRef engine) {
  return Require(engine, __func__)->IsPlatformThread();
}

void FlutterDesktopEnginePostPlatformThreadTask(FlutterDesktopEngineRef engine,
                                                VoidCallback callback, VoidCallback on_cancel,
                                                void* user_data) {
  // The engine runs the task it was given; only the cancel may be null.
  Require(callback, __func__);
  Require(engine, __func__)->platform_tasks().Post(callback, on_cancel, user_data);
}

// The stand-in draws with GDI: there is no DXGI adapter to hand out.
IDXGIAdapter* FlutterDesktopViewGetGraphicsAdapter(FlutterDesktopViewRef view) {
  Require(view, __func__);
  return nullptr;
}

bool FlutterDesktopEngineGetGraphicsAdapter(FlutterDesktopEngineRef engine,
                                            IDXGIAdapter** adapter_out) {
  Require(engine, __func__);
  Require(adapter_out, __func__);
  return false;
}

bool FlutterDesktopPluginRegistrarGetGraphicsAdapter(FlutterDesktopPluginRegistrarRef registrar,
                                                     IDXGIAdapter** adapter_out) {
  Require(registrar, __func__);
  Require(adapter_out, __func__);
  return false;
}

bool FlutterDesktopEngineProcessExternalWindowMessage(FlutterDesktopEngineRef engine, HWND hwnd,
                                                      UINT message, WPARAM wparam, LPARAM,
                                                      LRESULT*) {
  Require(engine, __func__)->ProcessExternalWindowMessage(hwnd, message, wparam);
  return false;
}

// The registrar's operations reach the parts of its engine.

FlutterDesktopMessengerRef FlutterDesktopPluginRegistrarGetMessenger(
    FlutterDesktopPluginRegistrarRef registrar) {
  return Require(registrar, __func__)->engine->messenger();
}

FlutterDesktopTextureRegistrarRef FlutterDesktopRegistrarGetTextureRegistrar(
    FlutterDesktopPluginRegistrarRef registrar) {
  return Require(registrar, __func__)->engine->texture_registrar();
}

// The callback is kept by the engine's registrar collection and is not tied to the plugin name of
// the handle passed in.
void FlutterDesktopPluginRegistrarSetDestructionHandler(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopOnPluginRegistrarDestroyed callback) {
  Require(registrar, __func__)->engine->registrar().AddDestructionHandler(callback);
}

// The implicit view has id 0, so this asks for the same view as
// FlutterDesktopPluginRegistrarGetViewById with 0.
FlutterDesktopViewRef FlutterDesktopPluginRegistrarGetView(
    FlutterDesktopPluginRegistrarRef registrar) {
  return Require(registrar, __func__)->engine->FindView(0);
}

FlutterDesktopViewRef FlutterDesktopPluginRegistrarGetViewById(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopViewId view_id) {
  return Require(registrar, __func__)->engine->FindView(view_id);
}

void FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopWindowProcCallback delegate,
    void* user_data) {
  Require(registrar, __func__)->engine->delegates().Register(delegate, user_data);
}

// The callback alone identifies the registration; the user data given when registering is not
// compared here.
void FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(
    FlutterDesktopPluginRegistrarRef registrar, FlutterDesktopWindowProcCallback delegate) {
  Require(registrar, __func__)->engine->delegates().Unregister(delegate);
}

int64_t FlutterDesktopTextureRegistrarRegisterExternalTexture(
    FlutterDesktopTextureRegistrarRef texture_registrar, const FlutterDesktopTextureInfo* info) {
  return Require(texture_registrar, __func__)->Register(*Require(info, __func__));
}

void FlutterDesktopTextureRegistrarUnregisterExternalTexture(
    FlutterDesktopTextureRegistrarRef texture_registrar, int64_t texture_id,
    void (*callback)(void* user_data), void* user_data) {
  Require(texture_registrar, __func__)->Unregister(texture_id, callback, user_data);
}

bool FlutterDesktopTextureRegistrarMarkExternalTextureFrameAvailable(
    FlutterDesktopTextureRegistrarRef texture_registrar, int64_t texture_id) {
  return Require(texture_registrar, __func__)->MarkFrameAvailable(texture_id);
}
