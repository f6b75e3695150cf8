#include "window_control/window_call_turns.h"

#include <deque>
#include <utility>
#include <vector>

namespace {

int running_calls = 0;
// The depths at which running calls opened their turn, innermost last.
std::vector<int> open_depths;
std::deque<std::function<void()>> waiting_calls;

bool MayRunNow() {
  return running_calls == 0 || (!open_depths.empty() && open_depths.back() == running_calls);
}

void Run(const std::function<void()>& call) {
  ++running_calls;
  call();
  --running_calls;
}

void RunWaitingCalls() {
  while (MayRunNow() && !waiting_calls.empty()) {
    std::function<void()> next = std::move(waiting_calls.front());
    waiting_calls.pop_front();
    Run(next);
  }
}

}  // namespace

void RunWindowCallInTurn(std::function<void()> call) {
  if (!MayRunNow()) {
    waiting_calls.push_back(std::move(call));
    return;
  }
  Run(call);
  RunWaitingCalls();
}

OpenWindowCallTurn::OpenWindowCallTurn() {
  open_depths.push_back(running_calls);
  // What came in before the turn opened goes first.
  RunWaitingCalls();
}

OpenWindowCallTurn::~OpenWindowCallTurn() { open_depths.pop_back(); }
