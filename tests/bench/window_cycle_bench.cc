// 200 cycles of what the Flutter side does with a secondary window: prepare custom chrome and a
// held spawn, create the window, centre it on the current screen, enter and leave fullscreen,
// destroy it. Prints the size of every process-wide window map and the process's USER and GDI
// objects before, after the first cycle and after the last; all should be back where they
// started.
#include <flutter/method_call.h>
#include <flutter/standard_method_codec.h>
#include <flutter_standin_testing.h>
#include <windows.h>
#include <winternl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "flutter_window.h"
#include "support/test_plugins.h"
#include "window_control/content_subclass.h"
#include "window_control/fullscreen.h"
#include "window_control/held_windows.h"
#include "window_control/top_level_window_delegate.h"
#include "window_control/window_chrome.h"

namespace {

using flutter::EncodableMap;
using flutter::EncodableValue;

// The first cycle runs apart from the loop, so the loop in Run does the other 199.
constexpr int kCycles = 200;
constexpr char kChannel[] = "lark_pane/window_control";

// One snapshot of the process. Measure fills it by position, so the fields must keep the order of
// its initialiser; swapping two of the same type would compile and print numbers under the wrong
// name.
struct Counts {
  size_t held_windows, known_windows, custom_chrome_windows, content_windows, content_owners,
      content_previous_procs, fullscreen_states;
  long user_gui_resources, gdi_gui_resources;
  long windows;      // windows of this process, message-only ones included
  // -1 here means the table could not be read, which keeps that apart from a count of zero.
  long gdi_handles;  // live entries of the process's GDI handle table
};

// Wine's GetGuiResources answers 0 for both kinds. What it does have is the GDI handle table
// that Windows also maps into each process (PEB GdiSharedHandleTable, 24-byte entries with the
// object's type at offset 14, 0 for a free entry).
long GdiHandleTableCount() {
  PROCESS_BASIC_INFORMATION basic = {};
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof(basic),
                                nullptr) != 0) {
    return -1;
  }
  const auto* peb = reinterpret_cast<const uint8_t*>(basic.PebBaseAddress);
  // The table's address is read straight out of the PEB at its offset in the 64-bit layout, so the
  // count depends on a 64-bit build.
  const auto* table = *reinterpret_cast<const uint8_t* const*>(peb + 0xF8);
  if (!table) return -1;
  constexpr size_t kEntrySize = 24, kTypeOffset = 14, kEntries = 0x10000;
  long count = 0;
  // Walks all 65536 entries and adds 1 for each type byte that is not 0. Entry 2, for example, is
  // judged by byte 2 * 24 + 14 = 62 of the table.
  for (size_t i = 0; i < kEntries; ++i) count += table[i * kEntrySize + kTypeOffset] != 0;
  return count;
}

// The counter travels as a pointer inside the LPARAM. TRUE is returned for windows of other
// processes too, because FALSE would end the enumeration at the first of them.
BOOL CALLBACK CountOwnWindow(HWND window, LPARAM count) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<long*>(count);
  EnumChildWindows(window, CountOwnWindow, count);
  return TRUE;
}

// USER objects that can be counted under Wine: this process's windows.
long OwnWindowCount() {
  long count = 0;
  EnumWindows(CountOwnWindow, reinterpret_cast<LPARAM>(&count));
  // EnumWindows does not report message-only windows, so they are walked as children of
  // HWND_MESSAGE. Each search starts after the window found last, and null ends the walk.
  for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window;
       window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
    CountOwnWindow(window, reinterpret_cast<LPARAM>(&count));
  }
  return count;
}

Counts Measure() {
  HANDLE self = GetCurrentProcess();
  return {held_windows.size(),
          known_windows.size(),
          custom_chrome_windows.size(),
          content_windows.size(),
          content_owners.size(),
          content_previous_procs.size(),
          fullscreen_states.size(),
          static_cast<long>(GetGuiResources(self, GR_USEROBJECTS)),
          static_cast<long>(GetGuiResources(self, GR_GDIOBJECTS)),
          OwnWindowCount(),
          GdiHandleTableCount()};
}

// Empties this thread's queue and returns without waiting, so only messages already posted, or
// posted while it runs, are handled.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// One round of the bench on an engine that is already running. It keeps nothing between rounds but
// the engine, so Run can be repeated, and a failed step ends the round at once.
class Cycle {
 public:
  explicit Cycle(FlutterDesktopEngineRef engine) : engine_(engine) {}

  // False, with a message, when a step did not do what it should.
  bool Run() {
    EncodableMap chrome = {{EncodableValue("showSystemTitleBar"), EncodableValue(false)}};
    // Both calls prepare the next window to be made, so they have to come before CreateView.
    if (!Call("prepareNextWindowChrome", chrome) ||
        !Call("prepareNextWindowSpawnOnCurrentScreen", EncodableValue())) {
      return false;
    }
    int64_t view = flutter_standin::CreateView(engine_, 640, 420, "cycle");
    HWND window = flutter_standin::ViewTopLevelWindow(engine_, view);
    if (view < 0 || !window) return Fail("the window was not created");
    // The held spawn must keep the window invisible at this point. The check after the three calls
    // below expects the opposite, so one of them has to have shown it.
    if (IsWindowVisible(window)) return Fail("the new window was not held");
    EncodableMap target = {{EncodableValue("targetViewId"), EncodableValue(view)}};
    // Both maps start as copies of the target, so they name the same view and differ only in the
    // fullscreen flag.
    EncodableMap on = target, off = target;
    on[EncodableValue("fullscreen")] = EncodableValue(true);
    off[EncodableValue("fullscreen")] = EncodableValue(false);
    // The calls run from left to right and stop at the first failure. Fullscreen is left again
    // before the window is destroyed, so the round covers both directions.
    if (!Call("centerWindowOnCurrentScreen", target) || !Call("setWindowFullscreenByViewId", on) ||
        !Call("setWindowFullscreenByViewId", off)) {
      return false;
    }
    if (!IsWindowVisible(window)) return Fail("the window did not show");
    if (!flutter_standin::DestroyView(engine_, view)) return Fail("the window was not destroyed");
    // Messages still queued after the destruction are run here, so that they are not left over for
    // the next round or the next Measure.
    Pump();
    return true;
  }

 private:
  // Sends the call as encoded bytes, the way the Dart side would, and reads the raw reply.
  bool Call(const char* method, const EncodableValue& arguments) {
    flutter::MethodCall<EncodableValue> call(method, std::make_unique<EncodableValue>(arguments));
    auto bytes = flutter::StandardMethodCodec::GetInstance().EncodeMethodCall(call);
    auto reply = flutter_standin::SendToHost(engine_, kChannel, *bytes);
    // In the standard codec the first 0 marks success and the second is a null result. An error,
    // an empty reply or any other result fails the step under the method's name.
    if (reply != std::vector<uint8_t>{0x00, 0x00}) return Fail(method);
    return true;
  }
  // Always returns false, so a caller can report and leave in one statement.
  static bool Fail(const std::string& what) {
    std::fprintf(stderr, "cycle failed: %s\n", what.c_str());
    return false;
  }

  // Borrowed and never released here. It must stay valid for every Run, which holds because the
  // host window is destroyed only after the last one.
  FlutterDesktopEngineRef engine_;
};

// The sizes are converted to long on the way in, so one format serves every row. The column widths
// must match those of the heading in PrintCounts.
void PrintRow(const char* name, long start, long first, long last) {
  std::printf("  %-26s %8ld %12ld %12ld\n", name, start, first, last);
}

void PrintCounts(const Counts& start, const Counts& first, const Counts& last) {
  std::printf("  %-26s %8s %12s %12s\n", "", "start", "after 1", "after all");
  PrintRow("held_windows", start.held_windows, first.held_windows, last.held_windows);
  PrintRow("known_windows", start.known_windows, first.known_windows, last.known_windows);
  PrintRow("custom_chrome_windows", start.custom_chrome_windows, first.custom_chrome_windows,
           last.custom_chrome_windows);
  PrintRow("content_windows", start.content_windows, first.content_windows, last.content_windows);
  PrintRow("content_owners", start.content_owners, first.content_owners, last.content_owners);
  PrintRow("content_previous_procs", start.content_previous_procs, first.content_previous_procs,
           last.content_previous_procs);
  PrintRow("fullscreen_states", start.fullscreen_states, first.fullscreen_states,
           last.fullscreen_states);
  PrintRow("GetGuiResources USER", start.user_gui_resources, first.user_gui_resources,
           last.user_gui_resources);
  PrintRow("GetGuiResources GDI", start.gdi_gui_resources, first.gdi_gui_resources,
           last.gdi_gui_resources);
  PrintRow("windows of the process", start.windows, first.windows, last.windows);
  PrintRow("GDI handle table entries", start.gdi_handles, first.gdi_handles, last.gdi_handles);
}

int Run() {
  FlutterWindow host(flutter::DartProject(L"data"), orvik_test::RegisterPluginsOfThisProcess);
  if (!host.Create(L"Orvik window cycle bench", {0, 0}, {1330, 748})) {
    std::fprintf(stderr, "the host window was not created\n");
    return 1;
  }
  FlutterDesktopEngineRef engine = flutter_standin::CurrentEngine();
  // Start-up messages of the host window are handled before the first snapshot, so their effects
  // are not put down to a cycle.
  Pump();
  Cycle cycle(engine);
  // The host window already exists, so its own windows and map entries are part of the baseline.
  const Counts start = Measure();
  auto begin = std::chrono::steady_clock::now();
  if (!cycle.Run()) return 1;
  // The snapshot after one cycle separates one-time set-up from growth. Something made once and
  // kept adds 1 to both later columns; one window left behind by each cycle would add 1 here and
  // 200 at the end.
  const Counts first = Measure();
  for (int i = 1; i < kCycles; ++i) {
    if (!cycle.Run()) return 1;
  }
  // The time covers all cycles and the snapshot between the first and the second, but not the last
  // snapshot. 4000 ms in all would print as 20.00 ms a cycle.
  double total =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  const Counts last = Measure();
  std::printf(
      "window cycle, %d cycles: prepared custom chrome and held spawn, create, centre,\n"
      "fullscreen on and off, destroy; %.0f ms in all, %.2f ms a cycle\n",
      kCycles, total, total / kCycles);
  // The counts are printed and not compared: the exit code tells only whether the host window and
  // every step worked.
  PrintCounts(start, first, last);
  // Asked before the host is destroyed, while the engine can still answer.
  std::printf("unanswered calls: %zu\n", flutter_standin::UnansweredCallCount(engine));
  host.Destroy();
  return 0;
}

}  // namespace

int wmain() { return Run(); }
