// A touch on each screen, from the frame bytes and settings before it: the McuCommands written, the
// MirrorBoxEvents sent and the screen after it.
#include <optional>

#include "movix/source_state.h"
#include "movix/touch/tests/touch_fixture.h"

namespace movix_touch_testing {
namespace {

using FrameBytes = std::vector<std::pair<std::size_t, std::uint8_t>>;
using namespace movix;

// On SCREEN_MIRROR_VIDEO these two flags decide what a touch does: with both set, (400, 240) is
// relayed as commands and events, and with the flags at 0 the same point opens SCREEN_MIRROR_BAR.
constexpr std::uint32_t BOTH_LINKS = SYSFLAG_BT_HID_LINK | SYSFLAG_BT_MIRROR_LINK;
// The trailing zeros count, because commands are compared as whole vectors. It must stay above
// CASES, since globals of one source file are initialised from top to bottom.
const Bytes SEVEN_40_02 = {0x40, 0x02, 0, 0, 0, 0, 0};

// The rows fill this by position, so the order of the fields is part of every row. A field
// inserted in the middle would shift the later numbers, often without a compile error, as many are
// plain integers. In the first row, the "0, 0, 0, 0" after the two empty lists sets pictureMode,
// pictureItem, flags and barShown.
struct TouchCase {
  const char* name;
  std::uint32_t screen;
  PenPoint down;
  std::vector<Bytes> commands;
  std::uint32_t nextScreen;
  // Pairs of index and value written into MediaStatus before the touch; indices that are not
  // listed keep what the reset in SetUp left.
  FrameBytes media = {};
  FrameBytes aux = {};
  // At 1, the slider sends a picture value instead of a seek, and pictureItem picks the command's
  // second byte: items 1, 2 and 3 give 0x40, 0x41 and 0x43.
  std::uint32_t pictureMode = 0;
  std::uint32_t pictureItem = 0;
  std::uint32_t flags = 0;
  std::uint32_t barShown = 1;
  // At 0, the disc bar takes the touch on button 1 as its first and closes without a command; at
  // the default 1 the same touch sends {0x08, 0x02} and freezes.
  std::uint32_t touchCount = 1;
  // Decides what a touch on SCREEN_VIDEO leads to: 0xE0 opens the disc bar, 0xE1 the AV bar, and
  // 0xE6 sends the point on and keeps the screen.
  std::uint32_t lastMode = 0xE0;
  int ipodControl = 0;
  std::optional<PenPoint> up = std::nullopt;  // else the down point
  // In the order sent, the press before the release: 1 then 3 with the clamped point for the
  // mirrored screen, 0x1001 then 0x1003 with zeros for a side key.
  std::vector<Event> events = {};
  bool frozen = false;  // a switch: frozen after the release
};

// The total play time of the seek cases: 1:02:03.
const FrameBytes TOTAL_1_02_03 = {{0x42, 1}, {0x43, 2}, {0x44, 3}};
// Takes the first list by value, so the shared constant stays as it is. The added pairs come last
// and are also written last, so they win where an index occurs twice.
FrameBytes With(FrameBytes bytes, const FrameBytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
  return bytes;
}

// Seeks scale the bar's 600 pixels to the total and round down: button 17 is at x 660, so 560 /
// 600 of 3723 s gives 3474 s, sent as 0, 57, 54. A total of 255:255:255 is 259:19:15 and is held
// at 255:59:59. Picture values have 12 steps: 303 / 600 of 12 gives 6. On the DVD menu x is scaled
// from 800 to 720, so 750 becomes 675 (0x02A3), while y stays. Mirror points carry decimal digits,
// two to a byte: 799 is 0x07, 0x99.
const TouchCase CASES[] = {
    // Opening and closing the bars.
    {"VideoTouchOpensTheDiscBar", SCREEN_VIDEO, {400, 100}, {}, SCREEN_DISC_BAR, {}, {}, 0, 0, 0, 0},
    {"AvVideoTouchOpensTheAvBar", SCREEN_VIDEO, {400, 100}, {}, SCREEN_AV_BAR, {}, {}, 0, 0, 0, 0, 0, 0xE1},
    {"MutedVolumeTouchUnmutesAndOpensTheBar", SCREEN_VOLUME, {400, 100}, {{0x08, 0xFE}}, SCREEN_DISC_BAR, {}, {}, 0, 0, 0, 0},
    {"IpodVideoTouchOpensTheIpodBar", SCREEN_IPOD_VIDEO, {400, 100}, {}, SCREEN_IPOD_BAR, {}, {}, 0, 0, 0, 0},
    {"IpodBarTouchOutsideClosesIt", SCREEN_IPOD_BAR, {400, 100}, {}, SCREEN_IPOD_VIDEO},
    {"DiscBarTouchOutsideClosesIt", SCREEN_DISC_BAR, {400, 100}, {}, SCREEN_VIDEO},
    // A bar another rule chose ignores its first touch: the touch on its button closes it.
    {"BarChosenElsewhereIgnoresItsFirstTouch", SCREEN_DISC_BAR, InButton(1), {}, SCREEN_VIDEO, {}, {}, 0, 0, 0, 1, 0},
    {"AvBarChosenElsewhereIgnoresItsFirstTouch", SCREEN_AV_BAR, InButton(1), {}, SCREEN_VIDEO, {}, {}, 0, 0, 0, 1, 0},
    // Screen 3's actions.
    {"DiscBarHomeSwitches", SCREEN_DISC_BAR, InButton(1), {{0x08, 0x02}}, SCREEN_DISC_BAR, {}, {}, 0, 0, 0, 1, 1, 0xE0, 0,
     std::nullopt, {}, true},
    {"Id9WithDiscFilesSwitches", SCREEN_DISC_BAR, InButton(9), {{0x08, 0x01}}, SCREEN_DISC_BAR, {{0x41, 7}}, {}, 0, 0, 0, 1, 1,
     0xE0, 0, std::nullopt, {}, true},
    {"Id9WithVcdSendsPreviousWithoutFreezing", SCREEN_DISC_BAR, InButton(9), {SEVEN_40_02}, SCREEN_DISC_BAR, {{0x41, 2}}},
    {"Id17WithVcdInMode2", SCREEN_DISC_BAR, InButton(17), {{0x08, 0x18}}, SCREEN_DISC_BAR, {{0x41, 2}, {0x20, 2}}, {}, 0, 0, 0,
     1, 1, 0xE0, 0, std::nullopt, {}, true},
    {"Id17WithVcdOutsideMode2SendsNothing", SCREEN_DISC_BAR, InButton(17), {}, SCREEN_DISC_BAR, {{0x41, 2}}},
    {"Id17WithDvdOutsideMode2", SCREEN_DISC_BAR, InButton(17), {{0x08, 0x13}}, SCREEN_DISC_BAR, {{0x41, 3}}, {}, 0, 0, 0, 1, 1,
     0xE0, 0, std::nullopt, {}, true},
    {"Id17WithDiscPicturesSendsNothing", SCREEN_DISC_BAR, InButton(17), {}, SCREEN_DISC_BAR, {{0x41, 6}}},
    // Skipped in mode 2 of the main bar: the touch falls through to the slider under the row.
    {"SkippedId17FallsThroughToTheSlider", SCREEN_DISC_BAR, InButton(17), {{0x40, 0x1F, 0x00, 0, 57, 54, 0x00}},
     SCREEN_DISC_BAR, With(TOTAL_1_02_03, {{0x41, 3}, {0x20, 2}})},
    {"Id4WithoutItsFrameBitFallsThrough", SCREEN_DISC_BAR, {InButton(4).x, ROW_TOP + 1}, {{0x40, 0x1F, 0, 0, 4, 8, 0}},
     SCREEN_DISC_BAR, TOTAL_1_02_03},
    {"Id4WithItsFrameBit", SCREEN_DISC_BAR, InButton(4), {{0x08, 0x04}}, SCREEN_DISC_BAR, {{0x23, 1}}, {}, 0, 0, 0, 1, 1, 0xE0,
     0, std::nullopt, {}, true},
    {"ReleaseOutsideThePressedButtonDoesNothing", SCREEN_DISC_BAR, InButton(13), {}, SCREEN_DISC_BAR, {}, {}, 0, 0, 0, 1, 1,
     0xE0, 0, InButton(14)},
    {"PictureSettingIdChoosesNoCommand", SCREEN_DISC_BAR, InButton(10), {}, SCREEN_DISC_BAR, {}, {}, 1},
    // The slider at both ends.
    {"SeekLeftOfTheBarIsZero", SCREEN_DISC_BAR, {50, SLIDER_Y}, {{0x40, 0x1F, 0x00, 0, 0, 0, 0x00}}, SCREEN_DISC_BAR,
     TOTAL_1_02_03},
    {"SeekRightOfTheBarIsTheTotal", SCREEN_DISC_BAR, {790, SLIDER_Y}, {{0x40, 0x1F, 0x00, 1, 2, 3, 0x00}}, SCREEN_DISC_BAR,
     TOTAL_1_02_03},
    {"SeekOfMoreThan255HoursHoldsTheHours", SCREEN_DISC_BAR, {790, SLIDER_Y}, {{0x40, 0x1F, 0x00, 255, 59, 59, 0x00}},
     SCREEN_DISC_BAR, {{0x42, 255}, {0x43, 255}, {0x44, 255}}},
    {"DiscPicturesHaveNoSeek", SCREEN_DISC_BAR, {790, SLIDER_Y}, {}, SCREEN_DISC_BAR, With(TOTAL_1_02_03, {{0x41, 6}})},
    {"PictureValueAtTheStartIsZero", SCREEN_DISC_BAR, {BAR_X, SLIDER_Y}, {{0x40, 0x40, 0, 0, 0, 0, 0}}, SCREEN_DISC_BAR, {},
     {}, 1, 1},
    {"PictureValueBeyondTheEndIsTwelve", SCREEN_DISC_BAR, {790, SLIDER_Y}, {{0x40, 0x43, 12, 0, 0, 0, 0}}, SCREEN_DISC_BAR, {},
     {}, 1, 3},
    {"PictureValueInSteps", SCREEN_DISC_BAR, {BAR_X + 303, SLIDER_Y}, {{0x40, 0x41, 6, 0, 0, 0, 0}}, SCREEN_DISC_BAR, {}, {},
     1, 2},
    {"SliderLeftEndResetsThePicture", SCREEN_DISC_BAR, {50, SLIDER_Y}, {{0x40, 0x45, 0, 0, 0, 0, 0}}, SCREEN_DISC_BAR, {}, {},
     1, 1},
    // Touches passed on to the microcontroller.
    {"TouchVideoCornerScaled", SCREEN_VIDEO, {799, 479}, {{0x40, 0x30, 0x00, 0xFF, 0x00, 0xFF}}, SCREEN_VIDEO, {}, {}, 0, 0, 0,
     0, 0, 0xE6},
    {"TouchVideoOutOfRangeClamped", SCREEN_VIDEO, {1200, 900}, {{0x40, 0x30, 0x00, 0xFF, 0x00, 0xFF}}, SCREEN_VIDEO, {}, {}, 0,
     0, 0, 0, 0, 0xE6},
    {"DvdMenuCornerScaled", SCREEN_DISC_BAR, {799, 479}, {{0x40, 0x30, 0x02, 0xCF, 0x01, 0xDF}}, SCREEN_DISC_BAR, {{0x48, 4}},
     {}, 0, 0, 0, 0},
    {"DvdMenuButtonTakesItsAction", SCREEN_DISC_BAR, {750, 450}, {{0x40, 0x30, 0x02, 0xA3, 0x01, 0xC2}, {0x40, 0x03, 0, 0, 0, 0, 0}},
     SCREEN_DISC_BAR, {{0x48, 4}}},
    // AV and iPod bars.
    {"AvBarId2SendsNothing", SCREEN_AV_BAR, InButton(2), {}, SCREEN_AV_BAR},
    {"AvNoVideoId2SendsNothing", SCREEN_AV_NO_VIDEO, InButton(2), {}, SCREEN_AV_NO_VIDEO, {}, {}, 0, 0, 0, 1, 0},
    {"AvBarId4NeedsTheAuxFrameBit", SCREEN_AV_NO_VIDEO, InButton(4), {{0x08, 0x04}}, SCREEN_AV_NO_VIDEO, {}, {{0x23, 1}}, 0, 0,
     0, 1, 0, 0xE1, 0, std::nullopt, {}, true},
    {"AvBarId10InMode2", SCREEN_AV_BAR, InButton(10), {{0x08, 0x18}}, SCREEN_AV_BAR, {}, {{0x20, 2}}, 0, 0, 0, 1, 1, 0xE1, 0,
     std::nullopt, {}, true},
    {"IpodId2SendsNothing", SCREEN_IPOD_BAR, InButton(2), {}, SCREEN_IPOD_BAR},
    {"IpodNoVideoId2SendsNothing", SCREEN_IPOD_NO_VIDEO, InButton(2), {}, SCREEN_IPOD_NO_VIDEO},
    {"IpodId5SwitchesWhenNotControlled", SCREEN_IPOD_BAR, InButton(5), {{0x40, 0x26}}, SCREEN_IPOD_BAR, {}, {}, 0, 0, 0, 1, 1,
     0xE0, 0, std::nullopt, {}, true},
    {"IpodId5NothingWhenControlled", SCREEN_IPOD_BAR, InButton(5), {}, SCREEN_IPOD_BAR, {}, {}, 0, 0, 0, 1, 1, 0xE0, 1},
    {"IpodPlayKeyHeldWhileControlledAndState5", SCREEN_IPOD_BAR, InButton(7), {}, SCREEN_IPOD_BAR, {{0x50, 5}}, {}, 0, 0, 0, 1,
     1, 0xE0, 1},
    {"IpodPlayKeyOtherwise", SCREEN_IPOD_BAR, InButton(7), {SEVEN_40_02}, SCREEN_IPOD_BAR, {{0x50, 5}}},
    {"IpodSkippedId12FallsThroughToNothing", SCREEN_IPOD_BAR, InButton(12), {}, SCREEN_IPOD_VIDEO, {{0x20, 2}}},
    // Skin page and the mirror screens.
    {"SkinPageId2", SCREEN_SKIN_PAGE, InButton(2), {{0x08, 0x01}}, SCREEN_SKIN_PAGE},
    {"MirrorBarId3", SCREEN_MIRROR_BAR, InButton(3), {{0x08, 0x17}}, SCREEN_MIRROR_BAR, {}, {}, 0, 0, 0, 1, 1, 0xE0, 0,
     std::nullopt, {}, true},
    // The touch that closes a mirror bar lands on the mirrored screen, and is relayed there.
    {"MirrorBarTouchOutsideClosesIt", SCREEN_MIRROR_BAR, {400, 100},
     {{0x50, 0x02}, {0xF4, 0x55, 0x04, 0x00, 0x01, 0x00}, {0xF4, 0x44, 0x04, 0x00, 0x01, 0x00}}, SCREEN_MIRROR_VIDEO, {}, {},
     0, 0, 0, 1, 1, 0xE0, 0, std::nullopt, {{1, 400, 100}, {3, 400, 100}}},
    {"MirrorVideoTouchOpensTheBar", SCREEN_MIRROR_VIDEO, {400, 240}, {}, SCREEN_MIRROR_BAR, {}, {}, 0, 0, 0, 0},
    {"MirrorVideoRelayedWithTheLinksUp", SCREEN_MIRROR_VIDEO, {400, 240},
     {{0xF4, 0x55, 0x04, 0x00, 0x02, 0x40}, {0xF4, 0x44, 0x04, 0x00, 0x02, 0x40}}, SCREEN_MIRROR_VIDEO, {}, {}, 0, 0,
     BOTH_LINKS, 0, 0, 0xE0, 0, std::nullopt, {{1, 400, 240}, {3, 400, 240}}},
    {"MirrorVideoOutOfRangeClamped", SCREEN_MIRROR_VIDEO, {900, 600},
     {{0xF4, 0x55, 0x07, 0x99, 0x04, 0x79}, {0xF4, 0x44, 0x07, 0x99, 0x04, 0x79}}, SCREEN_MIRROR_VIDEO, {}, {}, 0, 0,
     BOTH_LINKS, 0, 0, 0xE0, 0, std::nullopt, {{1, 799, 479}, {3, 799, 479}}},
    {"MirrorSideId1", SCREEN_MIRROR_SIDE, {50, 100}, {{0x50, 0x01}, {0x08, 0x02}}, SCREEN_MIRROR_SIDE, {}, {}, 0, 0, BOTH_LINKS,
     1, 0, 0xE0, 0, std::nullopt, {}, true},
    {"MirrorSideId2", SCREEN_MIRROR_SIDE, {50, 300}, {{0x50, 0x01}, {0x08, 0x13}}, SCREEN_MIRROR_SIDE, {}, {}, 0, 0, BOTH_LINKS,
     1, 0, 0xE0, 0, std::nullopt, {}, true},
    {"MirrorSideKey1", SCREEN_MIRROR_SIDE, {750, 100}, {{0x50, 0x01}}, SCREEN_MIRROR_SIDE, {}, {}, 0, 0, BOTH_LINKS, 1, 0, 0xE0,
     0, std::nullopt, {{0x1001, 0, 0}, {0x1003, 0, 0}}},
    {"MirrorSideKey3", SCREEN_MIRROR_SIDE, {750, 400}, {{0x50, 0x01}}, SCREEN_MIRROR_SIDE, {}, {}, 0, 0, BOTH_LINKS, 1, 0, 0xE0,
     0, std::nullopt, {{0x3001, 0, 0}, {0x3003, 0, 0}}},
    {"MirrorSideTouchOutsideClosesIt", SCREEN_MIRROR_SIDE, {400, 240},
     {{0x50, 0x02}, {0xF4, 0x55, 0x04, 0x00, 0x02, 0x40}, {0xF4, 0x44, 0x04, 0x00, 0x02, 0x40}}, SCREEN_MIRROR_VIDEO, {}, {},
     0, 0, BOTH_LINKS, 1, 1, 0xE0, 0, std::nullopt, {{1, 400, 240}, {3, 400, 240}}},
};

// GoogleTest finds this through the argument's namespace, so it must stay beside TouchCase; a
// failure then names the case instead of dumping the struct.
void PrintTo(const TouchCase& c, std::ostream* out) { *out << c.name; }

// TouchTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TouchTableTest : public TouchTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTableTest, TouchGivesItsCommandsEventsAndScreen) {
  const TouchCase& c = GetParam();
  MovixState& state = S();
  // The state is set after SetUp's reset, which would wipe it, and before the press, because the
  // hooks read it from the first touch on.
  state.ScreenKind = c.screen;
  state.LastModeCode = c.lastMode;
  for (const auto& [n, value] : c.media) state.MediaStatus[n] = value;
  for (const auto& [n, value] : c.aux) state.AuxInputStatus[n] = value;
  // The volume row expects the unmute command {0x08, 0xFE}, and this value provides the muted
  // state for it. The other rows leave the byte alone.
  if (c.screen == SCREEN_VOLUME) state.VolumeByte = 0x80;
  state.PictureMode = c.pictureMode;
  state.PictureItem = c.pictureItem;
  state.Config.FlagWord = c.flags;
  state.BarShown = c.barShown;
  state.TouchCount = c.touchCount;
  SetIpodControlStatusForTest(c.ipodControl);

  Down(c.down);
  // Most rows release where they pressed. The row that presses button 13 and releases on button 14
  // shows that an action needs both on the same button.
  Up(c.up.value_or(c.down));

  // The comparison is exact in order and number, so an additional command fails a row just as a
  // lacking one does, and an empty list means that nothing may be sent.
  EXPECT_EQ(NewCommands(), c.commands);
  EXPECT_EQ(NewEvents(), c.events);
  EXPECT_EQ(state.ScreenKind, c.nextScreen);
  // The clock stands still in this test, so the unfreeze timer cannot come due and clear the flag
  // before it is read here.
  EXPECT_EQ(state.Frozen != 0, c.frozen);
}

// GoogleTest requires these names to be unique and made of letters, digits and underscores, so a
// new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Cases, TouchTableTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace movix_touch_testing
