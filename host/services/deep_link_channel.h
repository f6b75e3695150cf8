#ifndef HOST_SERVICES_DEEP_LINK_CHANNEL_H_
#define HOST_SERVICES_DEEP_LINK_CHANNEL_H_

#include <flutter/encodable_value.h>
#include <flutter/flutter_engine.h>
#include <flutter/method_channel.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// "orvik/deep_link", through which handed-off links reach the Flutter side; none until the main
// window has an engine.
extern std::unique_ptr<flutter::MethodChannel<flutter::EncodableValue>> deep_link_channel;

// How many links the Dart side keeps for "orvik/deep_link" until its handler listens: links
// handed off while the app is still starting come in bursts, and a buffer of the default one
// message would keep only the last of them.
constexpr int kDeepLinkBufferSize = 256;

// Links handed off while deep_link_channel was none, oldest first.
extern std::vector<std::string> pending_links;

// Opens the channel on |engine|, gives it a buffer of kDeepLinkBufferSize on the Dart side and
// delivers the links queued so far, in order.
void RegisterDeepLinkChannel(flutter::FlutterEngine* engine);

// Takes a hand-off record sent to |window|: delivers or queues the link and brings the window to
// the front. False when |record| is not a usable hand-off, which leaves the message unhandled.
bool ReceiveHandOff(HWND window, const COPYDATASTRUCT* record);

// Sends |link| to the Flutter side as "openUrl", with no reply awaited.
void DeliverLink(const std::string& link);

// Drops the channel; links arriving later are queued again.
void ReleaseDeepLinkChannel();

// Forgets the queued links.
void DiscardPendingLinks();

#endif  // HOST_SERVICES_DEEP_LINK_CHANNEL_H_
