/*
 * Keeps the window-control tests independent of each other and of the real DWM. The code under
 * test works with process-wide variables, which the fixture resets on both sides of a test. It
 * sets DWM attributes through a replaceable function pointer, which a recorder redirects to itself
 * while it lives.
 */
#include "window_control_fixture.h"

#include <dwmapi.h>

#include <algorithm>

#include "window_control/content_subclass.h"
#include "window_control/dwm_attributes.h"
#include "window_control/fullscreen.h"
#include "window_control/held_windows.h"
#include "window_control/top_level_window_delegate.h"
#include "window_control/window_chrome.h"
#include "window_control/window_control_state.h"

namespace window_control_test {
namespace {

// `Record` is a plain callback without an object, so it finds its recorder here. Only one recorder
// may live at a time.
DwmRecorder* active_recorder = nullptr;

void ResetWindowControlState() {
  main_window = nullptr;
  window_control_registrar = nullptr;
  pending_chrome.reset();
  spawn_pending = false;
  held_windows.clear();
  custom_chrome_windows.clear();
  content_windows.clear();
  content_owners.clear();
  content_previous_procs.clear();
  fullscreen_states.clear();
  known_windows.clear();
}

}  // namespace

DwmRecorder::DwmRecorder() {
  active_recorder = this;
  dwm_attribute_setter = &DwmRecorder::Record;
}

DwmRecorder::~DwmRecorder() {
  active_recorder = nullptr;
  dwm_attribute_setter = &DwmSetWindowAttribute;
}

HRESULT WINAPI DwmRecorder::Record(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
  // The value is read only if its size is that of a `DWORD`; other sizes are recorded with a
  // marker.
  DWORD number = size == sizeof(DWORD) ? *static_cast<const DWORD*>(value) : 0xDEADBEEF;
  active_recorder->calls.push_back({window, attribute, number, size});
  const auto& failing = active_recorder->failing_;
  bool fails =
      std::find(failing.begin(), failing.end(), std::make_pair(attribute, number)) != failing.end();
  return fails ? E_INVALIDARG : S_OK;
}

std::vector<std::pair<DWORD, DWORD>> DwmRecorder::CallsFor(HWND window) const {
  std::vector<std::pair<DWORD, DWORD>> result;
  for (const Call& call : calls) {
    if (call.window == window) result.emplace_back(call.attribute, call.value);
  }
  return result;
}

std::vector<std::pair<DWORD, DWORD>> DarkCaptionCalls() {
  return {{20, 1}, {34, 0x2E2A2A}, {35, 0x2E2E2E}, {36, 0xFAF5F2}, {33, 2}};
}

void WindowControlTest::SetUp() { ResetWindowControlState(); }

void WindowControlTest::TearDown() { ResetWindowControlState(); }

}  // namespace window_control_test
