// The commands that act on Orvik: calls, windows, power and display events, links, screenshots.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <utility>

#include "help_text.h"
#include "session.h"
#include "value_syntax.h"
#include "window_listing.h"

namespace orvik_console {
namespace {

using flutter::EncodableList;
using flutter::EncodableMap;
using flutter::EncodableValue;
using Clock = std::chrono::steady_clock;

// GUID_CONSOLE_DISPLAY_STATE: 0 off, 1 on, 2 dimmed; GUID_MONITOR_POWER_ON: 0 off, 1 on.
constexpr char kConsoleDisplayState[] = "{6FE69556-704A-47A0-8F24-C28D936FDA47}";
constexpr char kMonitorPowerOn[] = "{02731015-4510-4526-99E6-E5A17EBD1AEA}";
constexpr int64_t kSuspend = 4;           // PBT_APMSUSPEND
constexpr int64_t kResumeAutomatic = 18;  // PBT_APMRESUMEAUTOMATIC

// A second start waits up to 5 s for the running copy to take the link, and a fresh Wine
// process takes a few seconds to start.
constexpr std::chrono::seconds kLinkTime(30);
constexpr std::chrono::seconds kScreenshotTime(30);

EncodableValue Key(const char* key) { return EncodableValue(key); }

// Resolves a relative path against the console's own working directory without normalising it:
// from /tmp, "a.png" gives "/tmp/a.png" and "../a.png" gives "/tmp/../a.png". If the directory
// cannot be read, the path comes back unchanged.
std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char directory[PATH_MAX];
  if (!getcwd(directory, sizeof(directory))) return path;
  return std::string(directory) + "/" + path;
}

}  // namespace

// Fails only when no reply comes. The kind of the reply is not looked at, so an error reply from
// the host is printed, kept in last_ and still counts as a command that ran. The command must
// carry a value, since it is dereferenced unchecked.
bool Session::RunCall(const Command& command) {
  std::optional<Reply> reply = Call(command.channel, command.method, *command.value);
  if (!reply) return false;
  output_->Line(FormatReply(*reply));
  last_ = std::move(*reply);
  return true;
}

// The reply is printed as it comes, among whatever else arrives.
bool Session::RunSend(const Command& command) {
  // The id is used up even if the send fails, so no later request can share it.
  int64_t id = next_id_++;
  if (!link_.Send({EncodableValue("send"), EncodableValue(id), EncodableValue(command.channel),
                   EncodableValue(EncodeMethodCall(command.method, *command.value))})) {
    return Fail("the driver connection is closed");
  }
  // Nothing waits for this id, so it is entered with the given-up requests, and the text stored
  // here is what names the request when its reply turns up.
  abandoned_[id] = "send " + FormatWord(command.channel) + " " + FormatWord(command.method);
  output_->Line("sent");
  // The real reply is not known yet, so last_ gets a null success in place of the previous
  // command's result.
  last_ = Reply::Success(EncodableValue());
  return true;
}

// Works in two passes, because a window may be listed before its owner: the first collects the
// view of each window handle, the second turns owner handles into view ids. If the window at
// handle 100 has view 0, a window whose owner is 100 gets ownerViewId 0, wherever the two stand in
// the list.
std::optional<EncodableList> Session::DescribeWindows() {
  std::optional<EncodableValue> described = Require("windows");
  if (!described) return std::nullopt;
  const auto* list = std::get_if<EncodableList>(&*described);
  if (!list) {
    Fail("the engine described the windows as " + FormatValue(*described));
    return std::nullopt;
  }
  std::map<int64_t, EncodableValue> views;  // by window handle
  EncodableList windows;
  // Each entry is copied, as it gains fields here and is then moved into the new list.
  for (EncodableValue window : *list) {
    EncodableValue view = WindowField(window, "viewId");
    EncodableValue fullscreen;
    if (!view.IsNull()) {
      // Only windows with a view are entered, so a window owned by one without a view ends up with
      // a null ownerViewId.
      views[WindowInteger(window, "hwnd", 0)] = view;
      // The host keeps the fullscreen state itself; Windows has no such flag.
      std::optional<Reply> reply = Call("lark_pane/window_control", "isWindowFullscreenByViewId",
                                        EncodableValue(EncodableMap{{Key("targetViewId"), view}}));
      // No reply at all gives up the whole listing, while a reply other than success just leaves
      // this window's fullscreen null.
      if (!reply) return std::nullopt;
      if (reply->kind == Reply::Kind::kSuccess) fullscreen = reply->value;
    }
    // The key is set even when the value is null, so each listed window has it. The entry must be
    // a map, or std::get throws.
    std::get<EncodableMap>(window)[Key("fullscreen")] = fullscreen;
    windows.push_back(std::move(window));
  }
  for (EncodableValue& window : windows) {
    auto owner = views.find(WindowInteger(window, "owner", 0));
    std::get<EncodableMap>(window)[Key("ownerViewId")] =
        owner == views.end() ? EncodableValue() : owner->second;
  }
  return windows;
}

bool Session::RunWindows() {
  std::optional<EncodableList> windows = DescribeWindows();
  if (!windows) return false;
  for (const EncodableValue& window : *windows) output_->Line(FormatWindow(window));
  // Keeps the list with the added fields, not the engine's bare answer.
  last_ = Reply::Success(EncodableValue(*windows));
  return true;
}

bool Session::RunNewWindow(const Command& command) {
  EncodableMap arguments;
  // Title and size are sent only when the command gave them, so the engine can tell an omitted
  // title from an empty one.
  if (command.has_text) arguments[Key("title")] = EncodableValue(command.text);
  if (command.has_size) {
    arguments[Key("width")] = EncodableValue(command.width);
    arguments[Key("height")] = EncodableValue(command.height);
  }
  std::optional<EncodableValue> created = Require("createWindow", arguments);
  if (!created) return false;
  EncodableValue view = WindowField(*created, "viewId");
  output_->Line("view " + std::to_string(WindowInteger(*created, "viewId", -1)) +
                " in a new window");
  last_ = Reply::Success(view);
  return true;
}

bool Session::RunCloseWindow(const Command& command) {
  std::optional<EncodableValue> closed =
      Require("destroyWindow", {{Key("viewId"), EncodableValue(command.view_id)}});
  if (!closed) return false;
  output_->Line("closed the window of view " + std::to_string(command.view_id));
  last_ = Reply::Success(*closed);
  return true;
}

bool Session::RunShow() {
  std::optional<EncodableValue> shown = Require("showMainWindow");
  if (!shown) return false;
  // The type is tested first because std::get throws on a mismatch. Any answer that is not a bool
  // reads as not shown, and a window that was not shown is still a result, not a failed command.
  bool visible = std::holds_alternative<bool>(*shown) && std::get<bool>(*shown);
  output_->Line(visible ? "the kit showed the main window"
                        : "the kit did not show the main window");
  last_ = Reply::Success(*shown);
  return true;
}

bool Session::RunPower(const Command& command) {
  std::optional<EncodableValue> answer;
  if (command.kind == "suspend" || command.kind == "resume") {
    int64_t event = command.kind == "suspend" ? kSuspend : kResumeAutomatic;
    answer = Require("powerBroadcast", {{Key("event"), EncodableValue(event)}});
  } else {
    // Every kind not matched before this point ends as 2, dimmed, so a new kind needs its own case
    // ahead of it.
    uint8_t state = command.kind == "display off" ? 0 : command.kind == "display on" ? 1 : 2;
    // The state travels as a 32-bit little-endian number, the form Windows gives these settings:
    // dimmed is the bytes 2, 0, 0, 0.
    answer = Require("powerSetting",
                     {{Key("guid"), EncodableValue(kConsoleDisplayState)},
                      {Key("data"), EncodableValue(std::vector<uint8_t>{state, 0, 0, 0})}});
  }
  if (!answer) return false;
  output_->Line("the main window answered " + FormatValue(*answer));
  last_ = Reply::Success(*answer);
  return true;
}

// Reports both display settings as on, value 1. It uses DriverCommand rather than Require so that
// a failure goes into the caller's error instead of being printed. The first setting not taken
// kills Orvik and skips the rest, so orvik_ must already be set.
bool Session::ReportPowerSettingsAtStart(std::string* error) {
  for (const char* setting : {kConsoleDisplayState, kMonitorPowerOn}) {
    std::optional<Outcome> outcome = DriverCommand(
        "powerSetting", {{Key("guid"), EncodableValue(setting)},
                         {Key("data"), EncodableValue(std::vector<uint8_t>{1, 0, 0, 0})}});
    if (!outcome || !outcome->ok) {
      orvik_->Kill();
      *error = "the main window did not take the display's start-up state";
      return false;
    }
  }
  return true;
}

bool Session::RunDisplayChange() {
  std::optional<EncodableValue> answer = Require("displayChange");
  if (!answer) return false;
  output_->Line("the main window answered " + FormatValue(*answer));
  last_ = Reply::Success(*answer);
  return true;
}

bool Session::RunLink(const Command& command) {
  ChildProcess::Options start;
  start.argv = {options_.wine, "Orvik.exe", command.text};
  start.working_directory = options_.bundle_dir;
  // A second start that finds no running copy becomes one; it must not take the driver port.
  start.unset_environment = {"FLUTTER_STANDIN_DRIVER"};
  std::string error;
  std::unique_ptr<ChildProcess> second = ChildProcess::Start(start, &error);
  if (!second) return Fail(error);
  output_->Line("started a second Orvik.exe (pid " + std::to_string(second->pid()) + ")");
  ChildProcess* process = second.get();
  Clock::time_point deadline = Clock::now() + kLinkTime;
  // The condition also prints, so the second process's lines appear while it runs, mixed with what
  // Orvik sends meanwhile.
  bool ended = PumpUntil(deadline, [this, process] {
    PrintChildOutput(process, "link| ");
    return process->exit_code().has_value();
  });
  if (!ended) {
    second->Kill();
    return Fail("the second Orvik.exe did not end within " + std::to_string(kLinkTime.count()) +
                " s: it did not hand the link over");
  }
  // The condition prints before it looks for the exit code, so lines written between those two
  // steps are still to be picked up here.
  PrintChildOutput(process, "link| ");
  int code = *process->exit_code();
  output_->Line("the second Orvik.exe exited with code " + std::to_string(code));
  // Any exit code counts as success and is left in last_, unlike in RunScreenshot, where a code
  // other than 0 fails the command.
  last_ = Reply::Success(EncodableValue(static_cast<int32_t>(code)));
  return true;
}

bool Session::RunScreenshot(const Command& command) {
  // Made absolute so that the printed line and last_ tell where the file is without knowing the
  // console's directory.
  std::string file = AbsolutePath(command.has_text ? command.text : options_.default_screenshot);
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY is treated like a missing one, before any process is started.
  if (!display || !*display) return Fail("DISPLAY is not set");
  ChildProcess::Options start;
  // The png: prefix makes the file a PNG whatever its name ends with.
  start.argv = {"import", "-display", display, "-window", "root", "png:" + file};
  std::string error;
  std::unique_ptr<ChildProcess> import = ChildProcess::Start(start, &error);
  if (!import) return Fail(error);
  ChildProcess* process = import.get();
  if (!PumpUntil(Clock::now() + kScreenshotTime,
                 [process] { return process->exit_code().has_value(); })) {
    return Fail("import did not finish");
  }
  PrintChildOutput(process, "import| ");
  if (*process->exit_code() != 0) {
    return Fail("import ended with code " + std::to_string(*process->exit_code()));
  }
  output_->Line("saved " + file);
  last_ = Reply::Success(EncodableValue(file));
  return true;
}

bool Session::RunKit(const Command& command) {
  EncodableMap arguments;
  if (command.value) arguments = std::get<EncodableMap>(*command.value);
  // Set after the command's own map is copied, so a "call" key given there is overwritten by the
  // method name. The value, when present, must be a map.
  arguments[EncodableValue("call")] = EncodableValue(command.method);
  std::optional<EncodableValue> answer = Require("kit", arguments);
  if (!answer) return false;
  output_->Line("the kit's " + command.method + " returned " + FormatValue(*answer));
  last_ = Reply::Success(*answer);
  return true;
}

bool Session::RunReleaseMouse() {
  std::optional<EncodableValue> answer = Require("releaseMouse");
  if (!answer) return false;
  output_->Line("released the left mouse button");
  last_ = Reply::Success(*answer);
  return true;
}

// Leaves last_ alone, so asking for help between two commands does not lose the earlier result.
bool Session::RunHelp(const Command& command) {
  std::vector<std::string> lines;
  if (!HelpLines(command.has_text ? command.text : "", &lines)) {
    return Fail("no help on \"" + command.text + "\"");
  }
  for (const std::string& line : lines) output_->Line(line);
  return true;
}

}  // namespace orvik_console
