#ifndef HOST_WIN32_WINDOW_H_
#define HOST_WIN32_WINDOW_H_

#include <windows.h>

#include <string>

// The class of every Win32Window. The custom-frame kit takes hold of the main window by this name,
// and a second start finds the running copy by it.
constexpr wchar_t kMainWindowClassName[] = L"FLUTTER_RUNNER_WIN32_WINDOW";

// A top-level window of the class "FLUTTER_RUNNER_WIN32_WINDOW", sized for the DPI of its monitor,
// hosting one child window that fills its client area. Subclasses override HandleMessage and the
// two hooks.
class Win32Window {
 public:
  struct Point {
    int x;
    int y;
  };

  struct Size {
    int width;
    int height;
  };

  Win32Window();
  virtual ~Win32Window();

  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the native window, hidden, at |origin| with |size| in unscaled units, both scaled by
  // the DPI of the monitor nearest to |origin|. Any earlier native window of this object is
  // destroyed first. True when the window exists and OnCreated accepted it.
  bool Create(const std::wstring& title, const Point& origin, const Size& size);

  // Runs OnTeardown and destroys the native window; unregisters the window class once no
  // Win32Window object is left.
  void Destroy();

  // Makes |content| the hosted child window.
  void AttachContent(HWND content);

  HWND Handle() const { return window_handle_; }

  // When set, destruction of the native window posts the quit message.
  void SetExitOnClose(bool exit_on_close) { exit_on_close_ = exit_on_close; }
  bool exit_on_close() const { return exit_on_close_; }

  RECT ClientArea() const;

  static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wparam,
                                           LPARAM lparam) noexcept;

 protected:
  // Handles every message of the window after WM_NCCREATE.
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

  // Called at the end of Create; false makes Create fail.
  virtual bool OnCreated();

  // Called at the start of every Destroy, so possibly more than once and with nothing left to
  // release.
  virtual void OnTeardown();

 private:
  bool exit_on_close_ = false;
  HWND window_handle_ = nullptr;
  HWND content_handle_ = nullptr;
};

#endif  // HOST_WIN32_WINDOW_H_
