// A small GUI program on the stand-in engine, for tests that drive a real process through the
// driver port. It hosts view 0 in a hidden main window, publishes a custom-frame kit table whose
// show shows that window, and serves test channels:
//   "standin/echo"  replies with the message's bytes and sends them back on "standin/events",
//                   counting the echoes in the main window's "echoes" property;
//   "standin/later" replies with the bytes from the message loop, after the handler returned.
// Its main window keeps what it was last sent of WM_POWERBROADCAST (the event plus one, in the
// "powerEvent" property; the answer is 0x5A) and WM_DISPLAYCHANGE ("displayBits", "displaySize").
#include <flutter_windows.h>
#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/recording_kit.h"

namespace {

// The class name is used twice in CreateMainWindow, to register the class and to create the
// window, so both must stay the same.
constexpr wchar_t kWindowClass[] = L"OrvikStandinAppWindow";
constexpr UINT kAnswerLater = WM_APP + 1;

HWND main_window = nullptr;
FlutterDesktopMessengerRef messenger = nullptr;

// One reply still owed. OnLater allocates it and the kAnswerLater branch of WndProc deletes it;
// the bytes are a copy, so the reply does not depend on the message's buffer after the callback
// has ended.
struct LateAnswer {
  const FlutterDesktopMessageResponseHandle* handle;
  std::vector<uint8_t> bytes;
};

std::string ToUtf8(const wchar_t* text) {
  // With a length of -1 the size includes the terminating null: L"abc" gives 4, and the string
  // gets 3 characters. A failed conversion gives 0 and so an empty string.
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], size, nullptr, nullptr);
  return utf8;
}

void OnEcho(FlutterDesktopMessengerRef from, const FlutterDesktopMessage* message, void*) {
  FlutterDesktopMessengerSend(from, "standin/events", message->message, message->message_size);
  FlutterDesktopMessengerSendResponse(from, message->response_handle, message->message,
                                      message->message_size);
  // A property, because another process reads it without sending this window a message.
  auto count = reinterpret_cast<uintptr_t>(GetPropW(main_window, L"echoes"));
  // The count itself is stored as the handle value. GetPropW returns null for a missing property,
  // so the first echo turns 0 into 1.
  SetPropW(main_window, L"echoes", reinterpret_cast<HANDLE>(count + 1));
}

void OnLater(FlutterDesktopMessengerRef, const FlutterDesktopMessage* message, void*) {
  auto* answer = new LateAnswer{
      message->response_handle,
      std::vector<uint8_t>(message->message, message->message + message->message_size)};
  // Posting lets OnLater return first. SendMessageW to a window of the same thread would run
  // WndProc at once, and the reply would go out inside the handler. The message now owns the
  // answer.
  PostMessageW(main_window, kAnswerLater, 0, reinterpret_cast<LPARAM>(answer));
}

LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (orvik_test::RunKitAction(hwnd, message, wparam, lparam)) return 0;
  switch (message) {
    case kAnswerLater: {
      auto* answer = reinterpret_cast<LateAnswer*>(lparam);
      FlutterDesktopMessengerSendResponse(messenger, answer->handle, answer->bytes.data(),
                                          answer->bytes.size());
      delete answer;
      return 0;
    }
    case WM_SIZE: {
      HWND child = GetWindow(hwnd, GW_CHILD);
      if (child) MoveWindow(child, 0, 0, LOWORD(lparam), HIWORD(lparam), TRUE);
      return 0;
    }
    case WM_POWERBROADCAST:
      SetPropW(hwnd, L"powerEvent", reinterpret_cast<HANDLE>(wparam + 1));
      return 0x5A;
    case WM_DISPLAYCHANGE:
      SetPropW(hwnd, L"displayBits", reinterpret_cast<HANDLE>(wparam));
      SetPropW(hwnd, L"displaySize", reinterpret_cast<HANDLE>(lparam));
      return 0;
    case WM_DESTROY:
      for (const wchar_t* name : {L"echoes", L"powerEvent", L"displayBits", L"displaySize"}) {
        RemovePropW(hwnd, name);
      }
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

HWND CreateMainWindow(HINSTANCE instance) {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = WndProc;
  window_class.hInstance = instance;
  window_class.lpszClassName = kWindowClass;
  RegisterClassExW(&window_class);
  // The process id in the title tells several running instances apart.
  std::wstring title = L"Standin app " + std::to_wstring(GetCurrentProcessId());
  return CreateWindowExW(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW, 100, 100, 640, 480,
                         nullptr, nullptr, instance, nullptr);
}

FlutterDesktopViewControllerRef CreateController() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> arguments;
  // Starts at 1 to leave out the program's own path.
  for (int i = 1; i < argc; ++i) arguments.push_back(ToUtf8(argv[i]));
  LocalFree(argv);
  std::vector<const char*> pointers;
  // Taken only once arguments is complete, since a growing vector moves its strings and would
  // leave earlier pointers dangling. They stay valid until this function returns.
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  FlutterDesktopEngineProperties properties = {};
  properties.assets_path = L"data\\flutter_assets";
  properties.icu_data_path = L"data\\icudtl.dat";
  properties.aot_library_path = L"data\\app.so";
  properties.dart_entrypoint_argc = static_cast<int>(pointers.size());
  properties.dart_entrypoint_argv = pointers.empty() ? nullptr : pointers.data();
  FlutterDesktopEngineRef engine = FlutterDesktopEngineCreate(&properties);
  // The controller takes ownership of the engine, so wWinMain destroys only the controller.
  return FlutterDesktopViewControllerCreate(640, 480, engine);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t*, int) {
  main_window = CreateMainWindow(instance);
  orvik_test::Kit().app_window = main_window;
  FlutterDesktopViewControllerRef controller = CreateController();
  if (!controller) {
    std::fputs("Failed to create view controller.\n", stderr);
    return 1;
  }
  FlutterDesktopEngineRef engine = FlutterDesktopViewControllerGetEngine(controller);
  FlutterDesktopEngineGetPluginRegistrar(engine, "StandinFirstPlugin");
  FlutterDesktopEngineGetPluginRegistrar(engine, "StandinSecondPlugin");
  messenger = FlutterDesktopEngineGetMessenger(engine);
  FlutterDesktopMessengerSetCallback(messenger, "standin/echo", OnEcho, nullptr);
  FlutterDesktopMessengerSetCallback(messenger, "standin/later", OnLater, nullptr);
  HWND view = FlutterDesktopViewGetHWND(FlutterDesktopViewControllerGetView(controller));
  SetParent(view, main_window);
  RECT client;
  GetClientRect(main_window, &client);
  MoveWindow(view, 0, 0, client.right, client.bottom, TRUE);
  FlutterDesktopViewControllerForceRedraw(controller);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  FlutterDesktopViewControllerDestroy(controller);
  return 0;
}
