#ifndef HOST_WINDOW_CONTROL_WINDOW_CHROME_OPTIONS_H_
#define HOST_WINDOW_CONTROL_WINDOW_CHROME_OPTIONS_H_

// The frame options of one window, in the order of their argument keys.
struct WindowChromeOptions {
  // "fixedSize": the user cannot resize the window.
  bool fixed_size = false;
  // "disableMaximizeButton": no maximise box.
  bool disable_maximize_button = false;
  // "showSystemTitleBar": false gives the window the custom frame.
  bool show_system_title_bar = true;
  // "darkWindowTitleBar": kept with the others; every window gets the dark caption either way.
  bool dark_window_title_bar = false;
};

#endif  // HOST_WINDOW_CONTROL_WINDOW_CHROME_OPTIONS_H_
