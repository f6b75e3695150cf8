#include "window_control/content_subclass.h"

#include "window_control/resize_border.h"
#include "window_control/window_chrome.h"

std::map<HWND, HWND> content_windows;
std::map<HWND, HWND> content_owners;
std::map<HWND, WNDPROC> content_previous_procs;

namespace {

template <typename Map>
typename Map::mapped_type Lookup(const Map& map, HWND key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : found->second;
}

bool HasCustomChrome(HWND window) {
  auto found = custom_chrome_windows.find(window);
  return found != custom_chrome_windows.end() && !found->second.show_system_title_bar;
}

// A content window serves one top-level window at a time. One that moved here from another
// custom-chrome window (SetParent) keeps its subclass and its original procedure, but the old
// owner lets go of it: removing the old owner's subclass later must not undo this one.
void TakeOver(HWND content, HWND window) {
  HWND previous_owner = Lookup(content_owners, content);
  if (previous_owner && previous_owner != window) content_windows.erase(previous_owner);
}

void Subclass(HWND window, HWND content) {
  auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(content, GWLP_WNDPROC));
  if (!proc) return;
  TakeOver(content, window);
  if (proc != &ContentSubclassProc) content_previous_procs[content] = proc;
  content_owners[content] = window;
  content_windows[window] = content;
  if (proc != &ContentSubclassProc) {
    SetWindowLongPtrW(content, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ContentSubclassProc));
  }
}

}  // namespace

void SyncContentSubclass(HWND window) {
  if (!HasCustomChrome(window)) {
    RemoveContentSubclass(window);
    return;
  }
  HWND content = GetWindow(window, GW_CHILD);
  if (!content) return;
  if (Lookup(content_windows, window) == content && Lookup(content_owners, content) == window) {
    return;
  }
  // A content window that was replaced is released before the new one is taken.
  RemoveContentSubclass(window);
  Subclass(window, content);
}

void RemoveContentSubclass(HWND window) {
  auto found = content_windows.find(window);
  if (found == content_windows.end()) return;
  HWND content = found->second;
  content_windows.erase(found);
  // A content window that another top-level window has taken over stays as that one set it.
  if (Lookup(content_owners, content) != window) return;
  auto previous = content_previous_procs.find(content);
  if (previous != content_previous_procs.end() && IsWindow(content)) {
    SetWindowLongPtrW(content, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous->second));
  }
  content_previous_procs.erase(content);
  content_owners.erase(content);
}

LRESULT CALLBACK ContentSubclassProc(HWND content, UINT message, WPARAM wparam, LPARAM lparam) {
  HWND owner = Lookup(content_owners, content);
  WNDPROC previous = Lookup(content_previous_procs, content);
  if (owner && message == WM_NCHITTEST) {
    auto chrome = custom_chrome_windows.find(owner);
    if (chrome != custom_chrome_windows.end()) {
      LRESULT code = HitTestResizeBorder(owner, !chrome->second.fixed_size, lparam);
      if (code != HTCLIENT) return code;
    }
  } else if (owner && message == WM_NCLBUTTONDOWN && wparam >= HTLEFT && wparam <= HTBOTTOMRIGHT) {
    // The owner's default handling of the press runs the system's sizing loop for the owner.
    ReleaseCapture();
    return DefWindowProcW(owner, message, wparam, lparam);
  } else if (message == WM_NCDESTROY) {
    if (owner && Lookup(content_windows, owner) == content) content_windows.erase(owner);
    content_owners.erase(content);
    content_previous_procs.erase(content);
  }
  return previous ? CallWindowProcW(previous, content, message, wparam, lparam)
                  : DefWindowProcW(content, message, wparam, lparam);
}
