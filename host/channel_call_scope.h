#ifndef HOST_CHANNEL_CALL_SCOPE_H_
#define HOST_CHANNEL_CALL_SCOPE_H_

#include <functional>

// Marks one of the host's channel handlers as running. The engine's own dispatch of the call is
// on the stack below the handler, so a window closed from a message loop nested in the handler
// (the system's move loop of a drag) must not destroy the engine then: its teardown waits until
// the handler and the engine's dispatch have both returned. GUI thread only.
class ChannelCallScope {
 public:
  ChannelCallScope();
  ~ChannelCallScope();
  ChannelCallScope(const ChannelCallScope&) = delete;
  ChannelCallScope& operator=(const ChannelCallScope&) = delete;
};

// Whether a channel handler of the host is running.
bool InChannelCall();

// Runs |work| once no channel handler runs any more, from a message posted when the last one
// returned, so that the engine has finished its dispatch too. |owner| names the work for
// CancelAfterChannelCalls; one piece of work per owner, a later one replaces it.
void RunAfterChannelCalls(const void* owner, std::function<void()> work);
void CancelAfterChannelCalls(const void* owner);

#endif  // HOST_CHANNEL_CALL_SCOPE_H_
