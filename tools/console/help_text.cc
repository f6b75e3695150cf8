/*
 * Builds the text of "help" as a list of lines and leaves the printing to the caller. HelpLines
 * picks the source by topic: the overview, the fixed notes on values, a host channel, or the
 * entries of CommandHelps. The command and channel tables are the ones line_editor.cc completes
 * from, so an entry added there shows up in both places.
 */
#include "help_text.h"

#include <iterator>

#include "commands.h"
#include "host_channels.h"

namespace orvik_console {
namespace {

const char* const kValues[] = {
    "Values are written as JSON, with what JSON cannot say about the codec's kinds:",
    "  42            a 32-bit integer when it fits, else a 64-bit one",
    "  42i32  42i64  an integer of that width",
    "  1.5  2.0  1e3  nan  inf  -inf   a double",
    "  \"text\"        a string (JSON escapes)",
    "  [1, \"a\"]      a list;  {\"key\": 1, 2: true}  a map (any value as key)",
    "  u8[1, 255]  i32[..]  i64[..]  f32[..]  f64[..]   typed lists (u8 is a byte list)",
    "Replies print in the same syntax, 64-bit integers with their suffix.",
};

const char* const kWindows[] = {
    "windows lists every top-level window of Orvik, hidden ones too, in Z order:",
    "  view 1  0x20064 \"Title\" (CLASS)  at X,Y size WxH  visible maximised fullscreen  owner ...",
    "Keys for \"expect window VIEW_ID KEY VALUE\":",
    "  title, className, rect ([left, top, right, bottom]), visible, maximized, minimized,",
    "  fullscreen (the host's own state), owner and hwnd (handles, 64-bit), ownerViewId",
};

// Lists commands in table order, one entry per usage, then the channels with their summaries only.
void AddOverview(std::vector<std::string>* lines) {
  for (const CommandHelp& help : CommandHelps()) {
    constexpr size_t kColumn = 44;
    std::string usage = help.usage;
    // A usage of exactly 44 characters still shares its line; one of 45 gets a line of its own.
    if (usage.size() > kColumn) {
      // Too long to share its line: the summary goes below, in the same column.
      lines->push_back("  " + usage);
      usage.clear();
    }
    // Pads short usages and turns a cleared one into 44 spaces, so every summary starts after 47
    // characters: two of indent, 44 of usage and one space.
    usage.resize(kColumn, ' ');
    lines->push_back("  " + usage + " " + help.summary);
  }
  lines->push_back("Host channels (Tab completes them and their methods; help CHANNEL):");
  for (const HostChannel& channel : HostChannels()) {
    lines->push_back("  " + channel.name + ": " + channel.summary);
  }
  lines->push_back(
      "Messages the host sends on its own are printed as they arrive: <- CHANNEL METHOD ARGS");
}

// A heading appears only when its list has entries, so a channel that just sends shows no "the
// host answers:".
void AddChannel(const HostChannel& channel, std::vector<std::string>* lines) {
  lines->push_back(channel.name + ": " + channel.summary);
  if (!channel.handled.empty()) lines->push_back("  the host answers:");
  for (const ChannelMethod& method : channel.handled) {
    lines->push_back("    call " + channel.name + " " + method.name +
                     (method.arguments.empty() ? "" : " " + method.arguments));
  }
  if (!channel.sent.empty()) lines->push_back("  the host sends:");
  for (const ChannelMethod& method : channel.sent) {
    // Missing arguments are shown as null here, but left out of the call lines above.
    lines->push_back("    <- " + channel.name + " " + method.name + " " +
                     (method.arguments.empty() ? "null" : method.arguments));
  }
}

}  // namespace

bool HelpLines(const std::string& topic, std::vector<std::string>* lines) {
  if (topic.empty()) {
    AddOverview(lines);
    return true;
  }
  if (topic == "values") {
    // Replaces whatever the caller's list held, while the other topics append to it.
    lines->assign(std::begin(kValues), std::end(kValues));
    return true;
  }
  // Channels are looked up before commands, so a channel would hide a command of the same name.
  if (const HostChannel* channel = FindHostChannel(topic)) {
    AddChannel(*channel, lines);
    return true;
  }
  bool found = false;
  // No early exit: a command may have several entries, one per usage, and all of them are shown.
  for (const CommandHelp& help : CommandHelps()) {
    if (topic == help.name) {
      lines->push_back(std::string(help.usage) + ": " + help.summary);
      found = true;
    }
  }
  // The notes on listing and keys follow the usage lines that the loop found for the same topic.
  if (topic == "windows") lines->insert(lines->end(), std::begin(kWindows), std::end(kWindows));
  return found;
}

}  // namespace orvik_console
