#ifndef FLUTTER_STANDIN_ENGINE_KIT_PACKAGE_H_
#define FLUTTER_STANDIN_ENGINE_KIT_PACKAGE_H_

#include <windows.h>

#include <optional>
#include <string>

namespace flutter_standin {

// The custom-frame kit's Dart package (bitsdojo_window_windows) as an app's Dart side runs it: it
// looks up the kit's tables by name among the executable's exports and calls through them by
// offset, makes some Win32 calls itself, and posts the rest to the main window as the kit's
// message with a record it allocates. Called on the Dart side's thread, today the window thread.
class KitPackage {
 public:
  // The tables as the package declares them: only the public one is read.
  struct PublicApi {
    bool (*isBitsdojoWindowLoaded)();
    HWND (*getAppWindow)();
    void (*setWindowCanBeShown)(bool value);
    void (*setMinSize)(int width, int height);
    void (*setMaxSize)(int width, int height);
    void (*setWindowCutOnMaximize)(int value);
    bool (*isDPIAware)();
  };
  struct Api {
    PublicApi* publicAPI;
  };

  // Nothing when the executable exports no kit.
  static std::optional<KitPackage> Find();

  const PublicApi& api() const { return *api_; }
  HWND AppWindow() const { return api_->getAppWindow(); }

  // doWhenWindowReady once the first frame is there: showing is allowed, then the app shows the
  // window. False when there is no main window.
  bool ShowWhenReady() const;

  // The package's window operations on the main window.
  bool Show() const;
  bool Hide() const;
  bool SetRect(int x, int y, int width, int height) const;
  bool SetPosition(int x, int y) const;
  bool SetTitle(const std::wstring& title) const;
  bool ForceChildRefresh() const;
  // close(), maximize(), minimize(), restore(): the system command, posted.
  bool PostSystemCommand(WPARAM command) const;

 private:
  explicit KitPackage(PublicApi* api) : api_(api) {}

  bool PostSetWindowPos(int x, int y, int width, int height, UINT flags) const;

  PublicApi* api_;
};

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_KIT_PACKAGE_H_
