#include "services/deep_link_channel.h"

#include <flutter/standard_method_codec.h>

#include <utility>

#include "hand_off.h"
#include "window_control/focus_window.h"
#include "window_control/held_windows.h"

std::unique_ptr<flutter::MethodChannel<flutter::EncodableValue>> deep_link_channel;
std::vector<std::string> pending_links;

void RegisterDeepLinkChannel(flutter::FlutterEngine* engine) {
  deep_link_channel = std::make_unique<flutter::MethodChannel<flutter::EncodableValue>>(
      engine->messenger(), "orvik/deep_link", &flutter::StandardMethodCodec::GetInstance());
  // Before anything is sent: the Dart side may not listen yet.
  deep_link_channel->Resize(kDeepLinkBufferSize);
  // Taken out first, so that the queue is empty whatever delivering does.
  std::vector<std::string> queued = std::move(pending_links);
  pending_links.clear();
  for (const std::string& link : queued) {
    DeliverLink(link);
  }
}

bool ReceiveHandOff(HWND window, const COPYDATASTRUCT* record) {
  if (!record || record->dwData != kHandOffTag || !record->lpData || record->cbData < 2) {
    return false;
  }
  // The sender owns the bytes only for the time of the message. The last byte is its NUL.
  std::string link(static_cast<const char*>(record->lpData), record->cbData - 1);
  // Taken: the sender hears so now, not after the Dart side's work below (restoring a minimised
  // window runs it), which could outlast its time-out and make it start a copy of its own.
  ReplyMessage(TRUE);
  if (deep_link_channel) {
    DeliverLink(link);
  } else {
    pending_links.push_back(std::move(link));
  }
  // A window hidden other than by the host's own hold (the kit keeps the main window hidden at
  // the start, until the Flutter side shows it) is not brought forward: hidden in the
  // foreground, it would take the keyboard and show nothing. It comes forward when it is shown.
  if (IsWindowVisible(window) || held_windows.count(window)) FocusWindow(window);
  return true;
}

void DeliverLink(const std::string& link) {
  if (!deep_link_channel) {
    return;
  }
  deep_link_channel->InvokeMethod("openUrl", std::make_unique<flutter::EncodableValue>(link));
}

void ReleaseDeepLinkChannel() {
  std::unique_ptr<flutter::MethodChannel<flutter::EncodableValue>> released =
      std::move(deep_link_channel);
  deep_link_channel = nullptr;
}

void DiscardPendingLinks() { pending_links.clear(); }
