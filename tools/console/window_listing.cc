/*
 * Turns one window's map into a single line of text. FormatWindow assembles the line from small
 * helpers, and these read the map through WindowField, directly or by way of WindowInteger. A
 * missing key, or a value of another type, becomes a fallback in the text instead of an error, so
 * a partial map still gives a line.
 */
#include "window_listing.h"

#include <cstdio>
#include <vector>

#include "value_syntax.h"

namespace orvik_console {
namespace {

using flutter::EncodableList;
using flutter::EncodableValue;

// The cast to unsigned means a negative value prints as its 64-bit two's complement: -1 gives
// 0xffffffffffffffff, 18 characters, which fits the buffer.
std::string Hex(int64_t value) {
  char text[32];
  std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

bool Flag(const EncodableValue& window, const char* key) {
  EncodableValue value = WindowField(window, key);
  return std::holds_alternative<bool>(value) && std::get<bool>(value);
}

std::string Geometry(const EncodableValue& window) {
  EncodableValue rect = WindowField(window, "rect");
  // Points into the local copy |rect|, which must outlive it.
  const auto* corners = std::get_if<EncodableList>(&rect);
  if (!corners || corners->size() != 4) return "at ?";
  std::vector<int64_t> c;
  for (const EncodableValue& corner : *corners) {
    bool integer =
        std::holds_alternative<int32_t>(corner) || std::holds_alternative<int64_t>(corner);
    // LongValue throws on a value that is neither integer type, so such a corner counts as 0.
    c.push_back(integer ? corner.LongValue() : 0);
  }
  // Corners are left, top, right, bottom: [10, 20, 310, 220] gives "at 10,20 size 300x200".
  return "at " + std::to_string(c[0]) + "," + std::to_string(c[1]) + " size " +
         std::to_string(c[2] - c[0]) + "x" + std::to_string(c[3] - c[1]);
}

std::string States(const EncodableValue& window) {
  std::string states = Flag(window, "visible") ? "visible" : "hidden";
  if (Flag(window, "maximized")) states += " maximised";
  if (Flag(window, "minimized")) states += " minimised";
  if (Flag(window, "fullscreen")) states += " fullscreen";
  return states;
}

std::string Owner(const EncodableValue& window) {
  int64_t owner = WindowInteger(window, "owner", 0);
  if (owner == 0) return "owner none";
  std::string text = "owner " + Hex(owner);
  EncodableValue owner_view = WindowField(window, "ownerViewId");
  if (!owner_view.IsNull()) {
    text += " (view " + std::to_string(WindowInteger(window, "ownerViewId", -1)) + ")";
  }
  return text;
}

std::string Text(const EncodableValue& window, const char* key) {
  EncodableValue value = WindowField(window, key);
  const auto* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

}  // namespace

EncodableValue WindowField(const EncodableValue& window, const std::string& key) {
  const auto* map = std::get_if<flutter::EncodableMap>(&window);
  if (!map) return EncodableValue();
  // Keys match by type as well as content, so only a string key is found.
  auto found = map->find(EncodableValue(key));
  return found == map->end() ? EncodableValue() : found->second;
}

int64_t WindowInteger(const EncodableValue& window, const std::string& key, int64_t fallback) {
  EncodableValue value = WindowField(window, key);
  if (std::holds_alternative<int32_t>(value) || std::holds_alternative<int64_t>(value)) {
    return value.LongValue();
  }
  return fallback;
}

std::string FormatWindow(const EncodableValue& window) {
  EncodableValue view = WindowField(window, "viewId");
  // The dash is padded to the six characters of "view 1", keeping columns aligned for one-digit
  // ids.
  std::string head =
      view.IsNull() ? "-     " : "view " + std::to_string(WindowInteger(window, "viewId", -1));
  return head + "  " + Hex(WindowInteger(window, "hwnd", 0)) + " " +
         QuoteString(Text(window, "title")) + " (" + Text(window, "className") + ")  " +
         Geometry(window) + "  " + States(window) + "  " + Owner(window);
}

}  // namespace orvik_console
