#ifndef FLUTTER_WRAPPER_FLUTTER_VIEW_CONTROLLER_H_
#define FLUTTER_WRAPPER_FLUTTER_VIEW_CONTROLLER_H_

#include <flutter_windows.h>
#include <windows.h>

#include <memory>
#include <optional>

#include "dart_project.h"
#include "flutter_engine.h"
#include "flutter_view.h"

namespace flutter {

// Runs an engine for |project| with one view of the given size in physical pixels. When the
// view cannot be created, view() is null and the reason was written to standard error.
class FlutterViewController {
 public:
  explicit FlutterViewController(int width, int height, const DartProject& project);
  virtual ~FlutterViewController();

  FlutterViewController(const FlutterViewController&) = delete;
  FlutterViewController& operator=(const FlutterViewController&) = delete;

  FlutterViewId view_id() const;
  FlutterEngine* engine() const { return engine_.get(); }
  FlutterView* view() const { return view_.get(); }

  void ForceRedraw();

  // Offers a message of the top-level window that hosts the view to the engine and its plugins.
  // A value means it was consumed with that result.
  std::optional<LRESULT> HandleTopLevelWindowProc(HWND hwnd, UINT message, WPARAM wparam,
                                                  LPARAM lparam);

 private:
  std::shared_ptr<FlutterEngine> engine_;
  FlutterDesktopViewControllerRef controller_ = nullptr;
  std::unique_ptr<FlutterView> view_;
};

}  // namespace flutter

#endif  // FLUTTER_WRAPPER_FLUTTER_VIEW_CONTROLLER_H_
