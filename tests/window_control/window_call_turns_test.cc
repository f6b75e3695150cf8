#include "window_control/window_call_turns.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

TEST(WindowCallTurnsTest, ACallThatComesInWhileAnotherRunsWaitsForItsEnd) {
  std::vector<std::string> log;
  RunWindowCallInTurn([&] {
    log.push_back("outer begins");
    RunWindowCallInTurn([&] {
      log.push_back("second");
      RunWindowCallInTurn([&] { log.push_back("third, from inside the second"); });
      log.push_back("second ends");
    });
    RunWindowCallInTurn([&] { log.push_back("fourth"); });
    log.push_back("outer ends");
  });
  // In the order they came: the fourth came before the second ran.
  EXPECT_THAT(log, ElementsAre("outer begins", "outer ends", "second", "second ends", "fourth",
                               "third, from inside the second"));
}

TEST(WindowCallTurnsTest, AnOpenTurnAnswersAtOnceWhatComesInAndWhatWaited) {
  std::vector<std::string> log;
  RunWindowCallInTurn([&] {
    RunWindowCallInTurn([&] { log.push_back("waited"); });
    {
      OpenWindowCallTurn open;  // the user drags
      log.push_back("drag starts");
      RunWindowCallInTurn([&] {
        log.push_back("during the drag");
        // Inside that call, the turn is closed again.
        RunWindowCallInTurn([&] { log.push_back("from inside the call during the drag"); });
        log.push_back("call during the drag ends");
      });
      log.push_back("drag ends");
    }
    RunWindowCallInTurn([&] { log.push_back("after the drag"); });
  });
  EXPECT_THAT(log,
              ElementsAre("waited", "drag starts", "during the drag", "call during the drag ends",
                          "from inside the call during the drag", "drag ends", "after the drag"));
}

}  // namespace
