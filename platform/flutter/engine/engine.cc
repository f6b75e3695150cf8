#include "engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "handle_checks.h"
#include "kit_package.h"
#include "move_loop_quit.h"
#include "string_conversion.h"
#include "traffic_description.h"

namespace {

// Live engines in creation order, so that the testing interface can find the newest.
std::mutex& LiveEnginesMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<FlutterDesktopEngine*>& LiveEngines() {
  static std::vector<FlutterDesktopEngine*> engines;
  return engines;
}

bool IsFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

FlutterDesktopEngine::FlutterDesktopEngine(const FlutterDesktopEngineProperties& properties)
    : properties_(flutter_standin::ResolveProperties(properties)),
      task_window_(std::make_unique<flutter_standin::TaskWindow>()),
      messenger_(new FlutterDesktopMessenger(this)),
      lifecycle_(
          properties_.release,
          [this](std::optional<flutter_standin::LifecycleManager::CloseMessage> close,
                 UINT exit_code) { platform_handler_.RequestAppExit(close, exit_code); },
          [this](const std::string& state) {
            DeliverToDart("flutter/lifecycle", std::vector<uint8_t>(state.begin(), state.end()),
                          nullptr);
          },
          [this](std::function<void()> task) { task_window_->Post(std::move(task)); }) {
  flutter_standin::RepostQuitTakenByMoveLoops();
  std::lock_guard<std::mutex> lock(LiveEnginesMutex());
  LiveEngines().push_back(this);
}

FlutterDesktopEngine::~FlutterDesktopEngine() {
  // The real engine would return from the host's callback into its own freed dispatch.
  if (messenger_->delivering()) {
    flutter_standin::FailLoudly("FlutterDesktopEngineDestroy",
                                "an engine whose message callback is still running");
  }
  {
    std::lock_guard<std::mutex> lock(LiveEnginesMutex());
    auto& engines = LiveEngines();
    engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
  }
  // The engine's order: its messenger is detached first, so that nothing more reaches the host;
  // then the windows it made go, their delegates (the Dart side's among them) seeing them close;
  // then the plugins hear of the registrar's end; then the engine shuts down.
  messenger_->Detach();
  DestroyWindowViews();
  registrar_.RunDestructionHandlers();
  lifecycle_.Stop();
  // The driver's reader thread goes before the task window it posts into.
  dart_side_.reset();
  awaiting_replies_.clear();
  delegates_.Clear();
  views_.clear();
  messenger_->Release();
  platform_tasks_.CancelPending();
  task_window_.reset();
}

FlutterDesktopEngine* FlutterDesktopEngine::Current() {
  std::lock_guard<std::mutex> lock(LiveEnginesMutex());
  return LiveEngines().empty() ? nullptr : LiveEngines().back();
}

bool FlutterDesktopEngine::IsAlive(FlutterDesktopEngine* engine) {
  std::lock_guard<std::mutex> lock(LiveEnginesMutex());
  auto& engines = LiveEngines();
  return std::find(engines.begin(), engines.end(), engine) != engines.end();
}

bool FlutterDesktopEngine::Run() {
  if (running_) return true;
  // Without its ICU data the engine cannot start its text handling, and ends the process.
  if (!IsFile(properties_.icu_data_path)) {
    std::fprintf(stderr, "flutter_windows: the ICU data file %s is missing.\n",
                 flutter_standin::WideToUtf8(properties_.icu_data_path).c_str());
    std::fflush(stderr);
    std::abort();
  }
  // A release engine runs ahead-of-time compiled code only: without the library it cannot start.
  // The assets folder is only looked into when the app asks for an asset.
  if (!IsFile(properties_.aot_library_path)) {
    return false;
  }
  running_ = true;
  lifecycle_.OnEngineRun();
  return true;
}

FlutterDesktopView* FlutterDesktopEngine::CreateImplicitView(int width, int height) {
  if (views_.count(0)) return nullptr;
  auto view = std::make_unique<FlutterDesktopView>(0, task_window_->hwnd(), width, height);
  if (!view->hwnd()) return nullptr;
  ObserveViewState(*view);
  FlutterDesktopView* result = view.get();
  views_[0].view = std::move(view);
  return result;
}

int64_t FlutterDesktopEngine::CreateWindowView(int width, int height, const std::string& title) {
  int64_t id = next_view_id_++;
  auto hooks = std::make_unique<flutter_standin::TopLevelWindowHooks>();
  hooks->destroyed = [this, id](HWND) { OnTopLevelDestroyed(id); };
  // As the engine makes a window: created, its content attached, and only then connected to the
  // engine's message handling, so that no delegate sees its creation.
  HWND top_level = flutter_standin::CreateTopLevelWindow(flutter_standin::Utf8ToWide(title), width,
                                                         height, hooks.get());
  if (!top_level) return -1;
  auto view = std::make_unique<FlutterDesktopView>(id, top_level, width, height);
  ObserveViewState(*view);
  flutter_standin::FitChildToClient(top_level, view->hwnd());
  ViewEntry& entry = views_[id];
  entry.view = std::move(view);
  entry.top_level = top_level;
  entry.hooks = std::move(hooks);
  if (properties_.windows_shown_at_creation) ShowWindow(top_level, SW_SHOWNORMAL);
  entry.hooks->offer = [this](HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                              LRESULT* result) {
    return OfferTopLevelMessage(hwnd, message, wparam, lparam, result);
  };
  // Today's engine shows it at its first frame, which comes from the message loop.
  if (!properties_.windows_shown_at_creation) {
    task_window_->Post([this, id] {
      HWND window = TopLevelWindowOf(id);
      if (window && IsWindow(window)) ShowWindow(window, SW_SHOWNORMAL);
    });
  }
  return id;
}

bool FlutterDesktopEngine::DestroyView(int64_t view_id) {
  auto found = views_.find(view_id);
  if (view_id == 0 || found == views_.end()) return false;
  HWND top_level = found->second.top_level;
  // Destroying the window reports back through OnTopLevelDestroyed, which drops the entry.
  if (top_level && IsWindow(top_level)) {
    DestroyWindow(top_level);
  } else {
    views_.erase(found);
  }
  return true;
}

void FlutterDesktopEngine::ObserveViewState(FlutterDesktopView& view) {
  view.SetStateObserver([this](HWND hwnd, flutter_standin::WindowStateEvent event) {
    lifecycle_.OnWindowStateEvent(hwnd, event);
  });
  // With the Dart side on this thread, the view waits for a frame of its new size by running the
  // engine's tasks, the Dart side's calls to the host among them, inside its WM_SIZE; with a
  // thread of its own, the Dart side draws meanwhile and nothing runs here.
  if (properties_.ui_on_platform_thread) {
    view.SetResizeObserver([this] {
      // A slow layout asked for by the driver ("slowResize"): the Dart side's work for this one
      // resize takes that long, as the view waits for it.
      if (slow_resize_.count() > 0) {
        Sleep(static_cast<DWORD>(slow_resize_.count()));
        slow_resize_ = std::chrono::milliseconds(0);
      }
      task_window_->RunQueuedTasks(kResizeFrameTimeout);
    });
  }
}

void FlutterDesktopEngine::DestroyImplicitView() { views_.erase(0); }

void FlutterDesktopEngine::DestroyWindowViews() {
  std::vector<HWND> windows;
  for (const auto& [id, entry] : views_) {
    if (entry.top_level) windows.push_back(entry.top_level);
  }
  for (HWND window : windows) {
    if (IsWindow(window)) DestroyWindow(window);
  }
}

void FlutterDesktopEngine::OnTopLevelDestroyed(int64_t view_id) {
  auto found = views_.find(view_id);
  if (found == views_.end()) return;
  views_.erase(found);
}

FlutterDesktopView* FlutterDesktopEngine::FindView(int64_t view_id) const {
  auto found = views_.find(view_id);
  return found == views_.end() ? nullptr : found->second.view.get();
}

HWND FlutterDesktopEngine::TopLevelWindowOf(int64_t view_id) const {
  auto found = views_.find(view_id);
  return found == views_.end() ? nullptr : found->second.top_level;
}

std::vector<FlutterDesktopView*> FlutterDesktopEngine::Views() const {
  std::vector<FlutterDesktopView*> views;
  for (const auto& [id, entry] : views_) views.push_back(entry.view.get());
  return views;
}

void FlutterDesktopEngine::AddTraffic(const std::wstring& line) {
  for (auto& [id, entry] : views_) entry.view->AddTrafficLine(line);
}

bool FlutterDesktopEngine::SendFromHost(const std::string& channel,
                                        const std::vector<uint8_t>& bytes,
                                        FlutterDesktopBinaryReply reply, void* user_data) {
  if (!running_) return false;
  RecordSent(channel, bytes);
  AddTraffic(flutter_standin::DescribeTraffic(true, channel, bytes));
  ReplyFunction on_reply;
  // The reply comes from the message loop, never from inside the send.
  if (reply && user_data) {
    flutter_standin::TaskWindow* tasks = task_window_.get();
    on_reply = [tasks, reply, user_data](const std::vector<uint8_t>& answer) {
      tasks->Post([reply, user_data, answer] {
        reply(answer.empty() ? nullptr : answer.data(), answer.size(), user_data);
      });
    };
  }
  DeliverToDart(channel, bytes, std::move(on_reply));
  return true;
}

void FlutterDesktopEngine::RecordSent(const std::string& channel,
                                      const std::vector<uint8_t>& bytes) {
  sent_.push_back({channel, bytes});
  sent_bytes_ += bytes.size();
  while (sent_.size() > kSentRecordCount || (sent_bytes_ > kSentRecordBytes && sent_.size() > 1)) {
    sent_bytes_ -= sent_.front().bytes.size();
    sent_.pop_front();
  }
}

void FlutterDesktopEngine::DeliverToHost(const std::string& channel,
                                         const std::vector<uint8_t>& bytes,
                                         FlutterDesktopMessenger::ReplyFunction on_reply) {
  AddTraffic(flutter_standin::DescribeTraffic(false, channel, bytes));
  if (channel == "flutter/platform") {
    platform_handler_.HandleMessage(bytes, on_reply);
    return;
  }
  messenger_->Deliver(channel, bytes, std::move(on_reply));
}

void FlutterDesktopEngine::SetNextFrameCallback(std::function<void()> callback) {
  if (!IsPlatformThread()) {
    flutter_standin::FailLoudly("FlutterDesktopEngineSetNextFrameCallback",
                                "a call from a thread other than the platform thread");
  }
  next_frame_callbacks_.push_back(std::move(callback));
}

uint64_t FlutterDesktopEngine::ProcessMessages() {
  task_window_->RunQueuedTasks(std::chrono::hours(1));
  return UINT64_MAX;
}

void FlutterDesktopEngine::ProcessExternalWindowMessage(HWND hwnd, UINT message, WPARAM wparam) {
  using flutter_standin::WindowStateEvent;
  switch (message) {
    case WM_SHOWWINDOW:
      lifecycle_.OnWindowStateEvent(hwnd,
                                    wparam ? WindowStateEvent::kShow : WindowStateEvent::kHide);
      break;
    case WM_SIZE:
      if (wparam == SIZE_MINIMIZED) lifecycle_.OnWindowStateEvent(hwnd, WindowStateEvent::kHide);
      if (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED) {
        lifecycle_.OnWindowStateEvent(hwnd, WindowStateEvent::kShow);
      }
      break;
    case WM_SETFOCUS:
      lifecycle_.OnWindowStateEvent(hwnd, WindowStateEvent::kFocus);
      break;
    case WM_KILLFOCUS:
      lifecycle_.OnWindowStateEvent(hwnd, WindowStateEvent::kUnfocus);
      break;
    case WM_DESTROY:
      lifecycle_.OnWindowStateEvent(hwnd, WindowStateEvent::kHide);
      break;
    default:
      break;
  }
}

void FlutterDesktopEngine::ForceRedraw() {
  if (!next_frame_callbacks_.empty()) {
    task_window_->Post([callbacks = std::move(next_frame_callbacks_)] {
      for (const auto& callback : callbacks) callback();
    });
    next_frame_callbacks_.clear();
  }
  ++forced_redraws_;
  forced_redraw_times_.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - created_)
                                     .count());
  if (forced_redraw_times_.size() > kRedrawTimeCount) forced_redraw_times_.pop_front();
  for (auto& [id, entry] : views_) entry.view->Redraw();
  // Without a driver the engine plays an app that shows its window once the first frame is
  // there; posted, because the host forces that frame from inside its own set-up.
  if (forced_redraws_ == 1 && !dart_side_)
    task_window_->Post([this] { ShowMainWindowThroughKit(); });
}

bool FlutterDesktopEngine::ShowMainWindowThroughKit() {
  std::optional<flutter_standin::KitPackage> kit = flutter_standin::KitPackage::Find();
  return kit && kit->ShowWhenReady();
}
