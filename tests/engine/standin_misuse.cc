// standin_misuse.exe CASE: makes the one misuse of the engine's API that CASE names, on which the
// stand-in, as the real engine would crash, must stop the process loudly. Exits with 0 if it did
// not stop, and with 2 for an unknown case.
#include <flutter_standin_testing.h>
#include <flutter_windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <thread>

namespace {

// Created but not run: the cases that need a running engine call FlutterDesktopEngineRun
// themselves. The calling thread becomes the platform thread, which the off-thread case relies on.
FlutterDesktopEngineRef StartedEngine() {
  FlutterDesktopEngineProperties properties = {};
  properties.assets_path = L"data\\flutter_assets";
  properties.icu_data_path = L"data\\icudtl.dat";
  properties.aot_library_path = L"data\\app.so";
  return FlutterDesktopEngineCreate(&properties);
}

// A messenger that outlives its engine, held by one reference.
FlutterDesktopMessengerRef OrphanedMessenger() {
  FlutterDesktopEngineRef engine = StartedEngine();
  // The extra reference must be taken before the engine is destroyed; it is what keeps the handle
  // valid afterwards, when the messenger has no engine behind it.
  FlutterDesktopMessengerRef messenger =
      FlutterDesktopMessengerAddRef(FlutterDesktopEngineGetMessenger(engine));
  FlutterDesktopEngineDestroy(engine);
  return messenger;
}

// The first empty response uses up the handle, so the second one is the misuse.
void AnswerTwice(FlutterDesktopMessengerRef messenger, const FlutterDesktopMessage* message,
                 void*) {
  FlutterDesktopMessengerSendResponse(messenger, message->response_handle, nullptr, 0);
  FlutterDesktopMessengerSendResponse(messenger, message->response_handle, nullptr, 0);
}

// A running engine whose Dart side listens on "flutter/platform" gets |call| there.
FlutterDesktopEngineRef PlatformCall(const char* call) {
  // The order matters: the engine must run and have a listener before the call arrives, since an
  // exit request is put to the Dart side on this same channel. The call is sent without its
  // terminating zero and without a reply callback. The engine is returned so that the caller can
  // look at what it sent.
  FlutterDesktopEngineRef engine = StartedEngine();
  FlutterDesktopEngineRun(engine, nullptr);
  FlutterStandinListen(engine, "flutter/platform");
  FlutterStandinSendToHost(engine, "flutter/platform", reinterpret_cast<const uint8_t*>(call),
                           std::strlen(call), nullptr, nullptr);
  return engine;
}

// The Dart side answers the engine's "System.requestAppExit" with |answer|.
void AnswerExitRequest(const char* answer) {
  // A cancelable exit makes the engine ask the Dart side first, which leaves a message waiting for
  // a reply. The loop finds it by its reply id and answers with the malformed text, so the misuse
  // happens inside the reply.
  FlutterDesktopEngineRef engine = PlatformCall(
      R"({"method":"System.exitApplication","args":{"type":"cancelable","exitCode":0}})");
  for (size_t i = 0; i < FlutterStandinReceivedMessageCount(engine); ++i) {
    const char* channel = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    int64_t reply_id = 0;
    FlutterStandinGetReceivedMessage(engine, i, &channel, &data, &size, &reply_id);
    // An id of 0 marks a message that expects no reply.
    if (reply_id != 0) {
      FlutterStandinReplyToMessage(engine, reply_id, reinterpret_cast<const uint8_t*>(answer),
                                   std::strlen(answer));
    }
  }
}

// The registrar arrives as the user data, which lets the delegate change the list of delegates
// while the engine is going through it.
bool RegistersAnother(HWND, UINT, WPARAM, LPARAM, void* registrar, LRESULT*) {
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
      static_cast<FlutterDesktopPluginRegistrarRef>(registrar),
      [](HWND, UINT, WPARAM, LPARAM, void*, LRESULT*) { return false; }, nullptr);
  return false;
}

// Delegates are unregistered by their function pointer, so it names itself. Returning false leaves
// the message unhandled.
bool RemovesItself(HWND, UINT, WPARAM, LPARAM, void* registrar, LRESULT*) {
  FlutterDesktopPluginRegistrarUnregisterTopLevelWindowProcDelegate(
      static_cast<FlutterDesktopPluginRegistrarRef>(registrar), RemovesItself);
  return false;
}

// A top-level message offered to |delegate| while it is the engine's only plugin delegate.
void OfferTo(FlutterDesktopWindowProcCallback delegate) {
  FlutterDesktopViewControllerRef controller =
      FlutterDesktopViewControllerCreate(100, 100, StartedEngine());
  FlutterDesktopPluginRegistrarRef registrar = FlutterDesktopEngineGetPluginRegistrar(
      FlutterDesktopViewControllerGetEngine(controller), "x");
  // The registrar is passed twice: as the place to register and as the user data that the delegate
  // gets back.
  FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(registrar, delegate, registrar);
  LRESULT result = 0;
  // The window and message are only placeholders; what counts is that the engine calls its
  // delegates from here.
  FlutterDesktopViewControllerHandleTopLevelWindowProc(controller, nullptr, WM_NULL, 0, 0, &result);
}

// A plain function pointer, so a case's lambda cannot capture anything and has to build its own
// engine.
struct Case {
  const wchar_t* name;
  void (*misuse)();
};

// The names are the command-line arguments and must match exactly, case included. They should stay
// unique, since the first match runs and ends the search.
const Case kCases[] = {
    {L"controller-engine", [] { FlutterDesktopViewControllerGetEngine(nullptr); }},
    {L"top-level-proc",
     [] {
       FlutterDesktopViewControllerHandleTopLevelWindowProc(nullptr, nullptr, WM_NULL, 0, 0,
                                                            nullptr);
     }},
    {L"reload-fonts", [] { FlutterDesktopEngineReloadSystemFonts(nullptr); }},
    {L"plugin-registrar", [] { FlutterDesktopEngineGetPluginRegistrar(nullptr, "x"); }},
    {L"view-hwnd", [] { FlutterDesktopViewGetHWND(nullptr); }},
    {L"registrar-view", [] { FlutterDesktopPluginRegistrarGetViewById(nullptr, 0); }},
    {L"messenger-available", [] { FlutterDesktopMessengerIsAvailable(nullptr); }},
    {L"send-without-engine",
     [] { FlutterDesktopMessengerSend(OrphanedMessenger(), "x", nullptr, 0); }},
    {L"callback-without-engine",
     [] { FlutterDesktopMessengerSetCallback(OrphanedMessenger(), "x", nullptr, nullptr); }},
    {L"released-messenger",
     [] {
       FlutterDesktopMessengerRef messenger = OrphanedMessenger();
       // Gives up the only reference left, as the engine that held the other is already destroyed.
       FlutterDesktopMessengerRelease(messenger);
       // After the last release the handle is dead, whatever its memory still holds.
       FlutterDesktopMessengerIsAvailable(messenger);
     }},
    {L"exit-without-arguments", [] { PlatformCall(R"({"method":"System.exitApplication"})"); }},
    {L"exit-with-null-arguments",
     [] { PlatformCall(R"({"method":"System.exitApplication","args":null})"); }},
    {L"platform-call-not-object", [] { PlatformCall("[]"); }},
    {L"null-exit-answer", [] { AnswerExitRequest("[null]"); }},
    {L"non-object-exit-answer", [] { AnswerExitRequest(R"(["exit"])"); }},
    {L"error-answer-without-strings", [] { AnswerExitRequest("[1,2,null]"); }},
    {L"delegate-registered-in-dispatch", [] { OfferTo(RegistersAnother); }},
    {L"delegate-removed-in-dispatch", [] { OfferTo(RemovesItself); }},
    {L"null-delegate",
     [] {
       FlutterDesktopPluginRegistrarRegisterTopLevelWindowProcDelegate(
           FlutterDesktopEngineGetPluginRegistrar(StartedEngine(), "x"), nullptr, nullptr);
     }},
    {L"null-next-frame-callback",
     [] { FlutterDesktopEngineSetNextFrameCallback(StartedEngine(), nullptr, nullptr); }},
    {L"null-platform-task",
     [] {
       FlutterDesktopEnginePostPlatformThreadTask(StartedEngine(), nullptr, nullptr, nullptr);
     }},
    {L"next-frame-callback-off-thread",
     [] {
       // Created on this thread, so the callback set from the new thread comes from outside the
       // platform thread. The join keeps the process from reporting success before that call was
       // made.
       FlutterDesktopEngineRef engine = StartedEngine();
       std::thread([engine] {
         FlutterDesktopEngineSetNextFrameCallback(
             engine, [](void*) {}, nullptr);
       }).join();
     }},
    {L"second-response",
     [] {
       FlutterDesktopEngineRef engine = StartedEngine();
       FlutterDesktopEngineRun(engine, nullptr);
       // The handler must be in place before the message is sent, or AnswerTwice would never run.
       FlutterDesktopMessengerSetCallback(FlutterDesktopEngineGetMessenger(engine), "x",
                                          AnswerTwice, nullptr);
       FlutterStandinSendToHost(engine, "x", nullptr, 0, nullptr, nullptr);
     }},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  for (const Case& c : kCases) {
    // Needs exactly one argument: with none, or with two, no case matches and the program ends
    // with 2, as for an unknown name.
    if (argc == 2 && std::wcscmp(argv[1], c.name) == 0) {
      c.misuse();
      // Reached only when the misuse returned. A test can therefore tell a missing stop (0) from a
      // mistyped case (2) and from the stop it expects.
      std::fprintf(stderr, "standin_misuse: the misuse went through\n");
      return 0;
    }
  }
  std::fprintf(stderr, "standin_misuse: no such case\n");
  return 2;
}
