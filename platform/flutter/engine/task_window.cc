#include "task_window.h"

#include <utility>

namespace flutter_standin {
namespace {

constexpr wchar_t kClassName[] = L"FlutterStandinEngineWindow";
constexpr UINT kRunTasks = WM_APP + 0x3A1;

void RegisterClassOnce() {
  WNDCLASSEXW window_class = {};
  window_class.cbSize = sizeof(window_class);
  window_class.hInstance = GetModuleHandleW(nullptr);
  if (GetClassInfoExW(window_class.hInstance, kClassName, &window_class)) return;
  window_class.lpfnWndProc = DefWindowProcW;
  window_class.lpszClassName = kClassName;
  RegisterClassExW(&window_class);
}

}  // namespace

TaskWindow::TaskWindow() {
  RegisterClassOnce();
  // Message-only, as the engine's own: no top-level window, never enumerated, so that it does
  // not count as a window of the process. The first view lives in it until the host takes it.
  hwnd_ = CreateWindowExW(0, kClassName, L"", WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TaskWindow::WndProc));
}

TaskWindow::~TaskWindow() {
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void TaskWindow::Post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back(std::move(task));
  PostMessageW(hwnd_, kRunTasks, 0, 0);
}

// One task per message, each Post having posted one: a task may end the engine, and with it
// this window, so nothing here touches |this| after the task ran.
bool TaskWindow::RunPending() {
  std::function<void()> task;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (tasks_.empty()) return false;
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
  task();
  return true;
}

// The message each task posted stays queued and later finds no task, which does nothing.
void TaskWindow::RunQueuedTasks(std::chrono::milliseconds timeout) {
  auto done = std::make_shared<bool>(false);
  Post([done] { *done = true; });
  std::weak_ptr<bool> alive = alive_;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!*done && std::chrono::steady_clock::now() < deadline) {
    if (!RunPending() || !alive.lock()) return;
  }
}

LRESULT CALLBACK TaskWindow::WndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<TaskWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == kRunTasks && self) {
    self->RunPending();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace flutter_standin
