#include "support/test_bed.h"

#include <cstdlib>

namespace orvik_test {
namespace {

// The screens and taskbars that scripts/wine-env.sh sets up, one line per bed.
const TestBed kBeds[] = {
    {"plain", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 96},
    {"taskbar-bottom", {0, 0, 1920, 1080}, {0, 0, 1920, 1032}, 96},
    {"taskbar-top", {0, 0, 1920, 1080}, {0, 48, 1920, 1080}, 96},
    {"taskbar-left", {0, 0, 1920, 1080}, {64, 0, 1920, 1080}, 96},
    {"dpi-144", {0, 0, 2880, 1620}, {0, 0, 2880, 1620}, 144},
};

}  // namespace

const TestBed& CurrentTestBed() {
  static const TestBed* bed = [] {
    const char* name = std::getenv("ORVIK_TEST_BED");
    std::string wanted = name && *name ? name : "plain";
    for (const TestBed& candidate : kBeds) {
      if (candidate.name == wanted) return &candidate;
    }
    // An unknown bed cannot match any of the expectations below: say so loudly.
    static TestBed unknown = {"unknown bed " + wanted, {}, {}, 0};
    return static_cast<const TestBed*>(&unknown);
  }();
  return *bed;
}

}  // namespace orvik_test
