// The display hardware's calls: the launcher makes them, the control command (another process of
// the unit) reads what the display was told.
#include "platform/pixbase/display_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pixbase/display_state.h"
#include "platform/pixbase/tests/unit_fixture.h"

namespace pixbase_test {
namespace {

using pixbase::DisplayCall;
using pixbase::DisplayCallKind;
using pixbase::DisplayState;
using pixbase::ReadDisplayState;
using pixbase::RecentDisplayCalls;

// The value goes over by address with a length of 4, so the driver records it as the second number
// of the call. The result is dropped here: the test that uses this helper judges by the recorded
// calls.
int Escape(uint32_t code, uint32_t value) { return DisplayDriverEscape(code, &value, sizeof value); }

// The sizes are compared first, which keeps index i inside b; a list that is only a prefix of the
// other does not count as the same.
bool SameCalls(const std::vector<DisplayCall>& a, const std::vector<DisplayCall>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].first != b[i].first || a[i].second != b[i].second) return false;
  return true;
}

using DisplayDriverTest = UnitTest;

// The rows run in order against one display, so each row's expected level builds on the rows
// before it. The third row leaves the level at 3, and every later row, refused or not about the
// level, must still find 3.
TEST_F(DisplayDriverTest, EscapesSetTheLevelOrAreRefused) {
  struct Case {
    const char* name;
    uint32_t code;
    uint32_t value;
    // The length told to the driver, not the size of what the pointer leads to: the test passes
    // the address of a full 4-byte value even when this is 0 or 2.
    uint32_t bytes;
    // 1 for a call that was taken, -1 for a known code with a bad value or length, 0 for a code
    // the driver does not know.
    int result;
    uint32_t levelAfter;
  };
  const Case cases[] = {
      {"level 2", pixbase::kEscapeDisplayLevel, 2, 4, 1, 2},
      {"level 0", pixbase::kEscapeDisplayLevel, 0, 4, 1, 0},
      {"level 3", pixbase::kEscapeDisplayLevel, 3, 4, 1, 3},
      {"level 4 is above the scale", pixbase::kEscapeDisplayLevel, 4, 4, -1, 3},
      {"level without its value", pixbase::kEscapeDisplayLevel, 1, 0, -1, 3},
      {"level with 2 bytes", pixbase::kEscapeDisplayLevel, 1, 2, -1, 3},
      {"before the link starts", pixbase::kEscapeBeforeLink, 0, 4, 1, 3},
      {"start-up done", pixbase::kEscapeStartupDone, 0, 4, 1, 3},
      {"update done, no data", pixbase::kEscapeUpdateDone, 0, 0, 1, 3},
      {"unknown code", 0x1234, 7, 4, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t value = c.value;
    EXPECT_EQ(DisplayDriverEscape(c.code, &value, c.bytes), c.result);
    const DisplayState state = ReadDisplayState();
    // Holds from the first row on, because that row already sets a level.
    EXPECT_TRUE(state.levelKnown);
    EXPECT_EQ(state.level, c.levelAfter);
    const auto calls = RecentDisplayCalls(state);
    // Leaves the test when nothing was recorded, since back() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    // Refused and unknown escapes are recorded as well. With fewer than 4 bytes the value is
    // recorded as 0: "level with 2 bytes" passes 1 but must show up as {code, 0}.
    EXPECT_TRUE(SameCalls({calls.back()}, {{DisplayCallKind::Escape, c.code, c.bytes >= 4 ? c.value : 0}}))
        << "every escape is recorded";
  }
}

TEST_F(DisplayDriverTest, AnotherProcessReadsWhatTheLauncherToldTheDisplay) {
  const DisplayState fresh = ReadDisplayState();
  EXPECT_FALSE(fresh.levelKnown);
  EXPECT_FALSE(fresh.lcdVideoKnown);
  EXPECT_TRUE(RecentDisplayCalls(fresh).empty());

  // The launcher's start-up and a switch to the navigation program.
  Escape(pixbase::kEscapeBeforeLink, 0);
  Escape(pixbase::kEscapeDisplayLevel, 1);
  LcdVidOnOff(1);
  EXPECT_EQ(SetShowHardwareWin(0, 0), 1);
  EXPECT_EQ(SetShowHardwareWin(1, 1), 1);
  // A call for a layer that does not exist returns 0 and leaves no record, unlike a refused
  // escape; that is why the expected list has only two window calls.
  EXPECT_EQ(SetShowHardwareWin(2, 1), 0) << "no such layer";
  OSD_Close();
  Escape(pixbase::kEscapeStartupDone, 0);

  const std::vector<DisplayCall> expected = {
      {DisplayCallKind::Escape, pixbase::kEscapeBeforeLink, 0},
      {DisplayCallKind::Escape, pixbase::kEscapeDisplayLevel, 1},
      {DisplayCallKind::LcdVideo, 1, 0},
      {DisplayCallKind::HardwareWindow, 0, 0},
      {DisplayCallKind::HardwareWindow, 1, 1},
      {DisplayCallKind::OsdClose, 0, 0},
      {DisplayCallKind::Escape, pixbase::kEscapeStartupDone, 0},
  };
  // The other process reports by text: empty means all is well, otherwise the text names the first
  // thing that differed and appears in the failure message.
  EXPECT_EQ(InOtherProcess([&]() -> std::string {
              const DisplayState state = ReadDisplayState();
              if (!state.levelKnown || state.level != 1) return "level " + std::to_string(state.level);
              if (!state.lcdVideoKnown || !state.lcdVideoOn) return "LCD video not on";
              if (state.windowShown[0] || !state.windowShown[1]) return "hardware windows";
              if (state.osdCloses != 1) return "OSD closes " + std::to_string(state.osdCloses);
              return SameCalls(RecentDisplayCalls(state), expected) ? "" : "the calls differ";
            }),
            "");
}

TEST_F(DisplayDriverTest, OnlyTheLatestCallsAreKept) {
  // Five calls more than are kept, so the calls with i from 0 to 4 must have been dropped and the
  // list must start at i = 5.
  const uint32_t total = pixbase::kKeptDisplayCalls + 5;
  std::vector<DisplayCall> latest;
  for (uint32_t i = 0; i < total; ++i) {
    LcdVidOnOff(static_cast<int>(i % 2));
    if (i >= total - pixbase::kKeptDisplayCalls) latest.push_back({DisplayCallKind::LcdVideo, i % 2, 0});
  }
  const DisplayState state = ReadDisplayState();
  // The count goes on past the number of kept calls, so it tells how many were made, not how many
  // can still be read.
  EXPECT_EQ(state.callCount, total);
  EXPECT_TRUE(SameCalls(RecentDisplayCalls(state), latest));
  EXPECT_EQ(state.lcdVideoOn, (total - 1) % 2);
}

}  // namespace
}  // namespace pixbase_test
