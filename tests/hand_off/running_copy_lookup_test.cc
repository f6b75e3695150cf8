// Which window a second start takes for the running copy, against windows of this process that
// look like it in one way or another.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "hand_off.h"
#include "hand_off/look_alike_window.h"
#include "win32_window.h"

namespace orvik_test {
namespace {

// Windows that are not a running copy's main window, although FindWindowW(nullptr, L"Orvik")
// would take most of them for one.
const LookAlikeWindow::Options kLookAlikes[] = {
    {L"OrvikLookAlikeWindow", L"Orvik"},
    {kMainWindowClassName, L"orvik"},
    {kMainWindowClassName, L"ORVIK"},
    {kMainWindowClassName, L"Orvik "},
    {kMainWindowClassName, L"Orvik2"},
    {kMainWindowClassName, L"Orvi"},
    {kMainWindowClassName, L"Orvik", 1, /*message_only=*/true},
};

class RunningCopyLookupTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(FindWindowW(nullptr, L"Orvik"), nullptr) << "a copy of Orvik is running";
  }
};

TEST_F(RunningCopyLookupTest, NoLookAlikeIsTakenForTheRunningCopy) {
  for (const LookAlikeWindow::Options& options : kLookAlikes) {
    LookAlikeWindow look_alike(options);
    ASSERT_NE(look_alike.handle(), nullptr);
    EXPECT_EQ(FindRunningCopy(), nullptr) << "case #" << (&options - kLookAlikes);
  }
}

TEST_F(RunningCopyLookupTest, TheMainWindowIsFoundBehindLookAlikes) {
  LookAlikeWindow main_window({kMainWindowClassName, L"Orvik"});
  ASSERT_NE(main_window.handle(), nullptr);
  EXPECT_EQ(FindRunningCopy(), main_window.handle());
  // Created later, so above the main window in Z order.
  std::vector<std::unique_ptr<LookAlikeWindow>> look_alikes;
  for (const LookAlikeWindow::Options& options : kLookAlikes) {
    look_alikes.push_back(std::make_unique<LookAlikeWindow>(options));
  }
  ASSERT_NE(FindWindowW(nullptr, L"Orvik"), main_window.handle());
  EXPECT_EQ(FindRunningCopy(), main_window.handle());
}

}  // namespace
}  // namespace orvik_test
