/*
 * Builds one fixed table of message channels and hands out read-only access to it, whole or by
 * exact name. The table is made on the first call and then shared, so references and pointers into
 * it stay good until the program ends. It is more than help text: the session asks the engine to
 * listen on each name here while it starts, and a name the engine refuses makes that start fail.
 */
#include "host_channels.h"

namespace orvik_console {
namespace {

// VIEW, B and the other capitalised words are placeholders for a person to fill in, so these
// strings are not values that can be sent as they stand.
const char kTarget[] = "{\"targetViewId\": VIEW}";
const char kChrome[] =
    "{\"fixedSize\": B, \"disableMaximizeButton\": B, \"showSystemTitleBar\": B, "
    "\"darkWindowTitleBar\": B}";
// Repeats the four keys of kChrome after targetViewId. Neither string is built from the other, so
// a key added to one has to be added to the other by hand.
const char kTargetChrome[] =
    "{\"targetViewId\": VIEW, \"fixedSize\": B, \"disableMaximizeButton\": B, "
    "\"showSystemTitleBar\": B, \"darkWindowTitleBar\": B}";

// Entries are filled by position: name, summary, methods handled, methods sent. The last two lists
// have the same type, so swapping them would still compile and reverse the direction. For
// orvik/deep_link the first list is empty and openUrl stands in the second, since the host calls
// it.
std::vector<HostChannel> MakeChannels() {
  return {
      {"lark_pane/window_control",
       "the main window and the Flutter side's windows, named by view id",
       {{"focusCurrentWindow", ""},
        {"closeCurrentWindow", ""},
        {"closeWindowByViewId", kTarget},
        {"minimizeCurrentWindow", ""},
        {"minimizeWindowByViewId", kTarget},
        {"maximizeCurrentWindow", ""},
        {"maximizeWindowByViewId", kTarget},
        {"unmaximizeCurrentWindow", ""},
        {"unmaximizeWindowByViewId", kTarget},
        {"centerCurrentWindowRestoreBounds", ""},
        {"centerWindowRestoreBoundsByViewId", kTarget},
        {"isCurrentWindowMaximized", ""},
        {"isWindowMaximizedByViewId", kTarget},
        {"setCurrentWindowFullscreen", "{\"fullscreen\": B}"},
        {"setWindowFullscreenByViewId", "{\"targetViewId\": VIEW, \"fullscreen\": B}"},
        {"isCurrentWindowFullscreen", ""},
        {"isWindowFullscreenByViewId", kTarget},
        {"startCurrentWindowDrag", ""},
        {"startWindowDragByViewId", kTarget},
        {"centerWindowOnCurrentScreen", kTarget},
        {"centerWindowOnParentByViewId", "{\"targetViewId\": VIEW, \"parentViewId\": VIEW}"},
        {"prepareNextWindowSpawnOnCurrentScreen", ""},
        {"prepareNextWindowSpawnOnParentByViewId", ""},
        {"prepareNextWindowChrome", kChrome},
        {"activateWindowByViewId", kTarget},
        {"bindChildWindowToParentByViewId", "{\"childViewId\": VIEW, \"parentViewId\": VIEW}"},
        {"configureWindowChromeByViewId", kTargetChrome}},
       {}},
      {"lark_pane/system_keep_alive",
       "sleep prevention; the host tells of sleep and wake",
       {{"startKeepAlive", ""}, {"stopKeepAlive", ""}, {"isKeepAliveActive", ""}},
       {{"systemWillSleep", ""}, {"systemDidWake", ""}}},
      {"orvik/deep_link",
       "links and launch options handed over by a second start",
       {},
       {{"openUrl", "\"LINK\""}}},
      {"lark_pane_chart", "the chart plugin", {{"getPlatformVersion", ""}}, {}},
      {"bitsdojo/window", "the custom-frame kit", {{"dragAppWindow", ""}}, {}},
      {"dev.leanflutter.plugins/auto_updater",
       "the auto updater; what its checks find comes on its event channel",
       {{"setFeedURL", "{\"feedURL\": \"URL\"}"},
        {"checkForUpdates", "{\"inBackground\": B}"},
        {"checkForUpdateInformation", "{}"},
        {"setScheduledCheckInterval", "{\"interval\": SECONDS}"}},
       {}},
      {"dev.leanflutter.plugins/auto_updater_event",
       "the auto updater's event stream: listen starts it, cancel ends it",
       {{"listen", ""}, {"cancel", ""}},
       {}},
      {"plugins.it_nomads.com/flutter_secure_storage",
       "values kept for the user",
       {{"write", "{\"key\": \"KEY\", \"value\": \"VALUE\", \"options\": {}}"},
        {"read", "{\"key\": \"KEY\", \"options\": {}}"},
        {"readAll", "{\"options\": {}}"},
        {"delete", "{\"key\": \"KEY\", \"options\": {}}"},
        {"deleteAll", "{\"options\": {}}"},
        {"containsKey", "{\"key\": \"KEY\", \"options\": {}}"}},
       {}},
      {"dev.flutter.pigeon.file_selector_windows.FileSelectorApi.showOpenDialog",
       "the file selector's open dialog: a pigeon message in its own codec, not a method call",
       {},
       {}},
      {"dev.flutter.pigeon.file_selector_windows.FileSelectorApi.showSaveDialog",
       "the file selector's save dialog: a pigeon message in its own codec, not a method call",
       {},
       {}},
  };
}

}  // namespace

// The static pointer is set once, on the first call, and the vector is never deleted, so code that
// runs during program exit can still read it.
const std::vector<HostChannel>& HostChannels() {
  static const std::vector<HostChannel>* channels = new std::vector<HostChannel>(MakeChannels());
  return *channels;
}

// Scans from the front and compares whole names, case included. The pointer leads into the shared
// table, so the caller must not delete it; an unknown name gives null.
const HostChannel* FindHostChannel(const std::string& name) {
  for (const HostChannel& channel : HostChannels()) {
    if (channel.name == name) return &channel;
  }
  return nullptr;
}

}  // namespace orvik_console
