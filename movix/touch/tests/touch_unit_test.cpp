// Movix on a booted unit, driven by taps on the touch screen and the microcontroller's frames: the
// bar's play key reaches the microcontroller and its next frames show the pause; a tap on the
// mirrored phone screen reaches the microcontroller as its point and the phone through BlueTooth.
#include <algorithm>

#include <cstring>
#include "movix/tests/video_unit_fixture.h"

namespace corvane_testing {
namespace {

// The play key of the sample skin's disc, USB and SD bar (BUTTON1 entry 10 of section 1).
constexpr int PLAY_X = 624, PLAY_Y = 440;
const Bytes PLAY_KEY = {0x40, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00};

class TouchUnitTest : public VideoUnitTest {
 protected:
  static const std::uint8_t* Record() { return MapByName(COMM_MAP_NAME); }

  // Video shown with Movix in front and taking touches.
  void ShowVideo(const char* source) {
    // (The answer goes on with what the media board plays, when it is asked.)
    ASSERT_EQ(simulator_.ShowVideo(source, "").rfind(std::string("shows ") + source, 0), 0u);
    ASSERT_TRUE(AwaitInFront(u"Movix"));
    ASSERT_TRUE(AwaitTakesTouches(u"Movix"));
    ASSERT_TRUE(AwaitScreen([](const pixbase::ScreenSection& s) { return pixbase::ReadLayerViewOf(s).videoShown; }))
        << "waited for the video of " << source;
  }
};

TEST_F(TouchUnitTest, TheBarsPlayKeyPausesTheUsbVideoAndTheNextFramesShowIt) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ShowVideo("usb");
  ASSERT_TRUE(AwaitState([] { return Record()[1] == 0xE0 && Record()[0x50] == 1; },
                         [] { return std::to_string(Record()[0x50]); }, "the video playing"));
  Tap(400, 240);  // opens the bar
  // The play key is tapped once the bar shows it on the OSD layer, as a user taps it.
  ASSERT_TRUE(AwaitScreen([](const pixbase::ScreenSection& s) { return pixbase::ReadLayerViewOf(s).osdShown; }))
      << "the bar never came up";
  Tap(PLAY_X, PLAY_Y);
  ASSERT_TRUE(AwaitCommand(PLAY_KEY));
  EXPECT_TRUE(AwaitState([] { return Record()[1] == 0xE0 && Record()[0x50] == 3; },
                         [] { return std::to_string(Record()[0x50]); }, "the frames with the video paused"));
  const std::vector<Bytes> commands = CommandBytes();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), PLAY_KEY), 1);
}

// A tap on the mirrored phone screen goes both ways: to the microcontroller as its point, and
// through BlueTooth's HID relay to the phone behind the module, in the phone's calibrated area.
TEST_F(TouchUnitTest, ATapOnTheMirroredPhoneReachesTheMicrocontrollerAndThePhone) {
  // The phone's area from an earlier calibration, stored by its address.
  const std::string phone = "0C1D2E3F4A5B";
  Bytes areas(228, 0);
  areas[0] = 1;
  std::copy(phone.begin(), phone.end(), areas.begin() + 4);
  const std::int32_t area[] = {100, 100, 700, 380};
  std::memcpy(areas.data() + 16, area, sizeof area);
  WriteHostFile(Host("NandStore/VRN/Skin/BT_HIDAreaData.dat"), areas);
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ASSERT_TRUE(AwaitModuleConfigured());
  // The phone connects, then the module reports its HID link and the box its display; BlueTooth
  // reports both to the launcher, which sets the flags Movix reads.
  sim::btmodule::BtModuleSimulator& module = module_.Simulator();
  module.SendBytes("DF00" + phone + std::string("M\0i\0a\0", 6) + "\r\n");
  module.SendBytes("HC1\r\n");
  module.SendBoxMessage("HDMI1", 1);
  constexpr std::uint32_t LINKS = SYSFLAG_BT_HID_LINK | SYSFLAG_BT_MIRROR_LINK;
  ASSERT_TRUE(AwaitState([] { return (PublishedConfig().FlagWord & LINKS) == LINKS; },
                         [] { return std::to_string(PublishedConfig().FlagWord); }, "the two links' flags"));
  const auto received = [&module] { return module.ReceivedLines(); };
  ASSERT_TRUE(AwaitState(
      [&] {
        const std::vector<std::string> lines = received();
        return std::find(lines.begin(), lines.end(), "hh600,280") != lines.end();
      },
      [&] { return ::testing::PrintToString(received()); }, "the HID area of the phone"));

  ASSERT_EQ(simulator_.ShowVideo("mirror", ""), "shows mirror");
  ASSERT_TRUE(AwaitInFront(u"Movix"));
  ASSERT_TRUE(AwaitTakesTouches(u"Movix"));
  // The mirror box's colour key comes with the show that chooses screen 18, in the same wake-up;
  // two frames later that wake-up is long over.
  ASSERT_TRUE(AwaitLogLine("SetAvCamerAdj = 280"));
  const std::size_t keyLine = *LogLineIndex("SetAvCamerAdj = 280");
  const auto twoFramesLater = [&] {
    const std::optional<std::size_t> first = LogLineIndex("frame of ModeCode E7", keyLine + 1);
    return first && LogLineIndex("frame of ModeCode E7", *first + 1);
  };
  ASSERT_TRUE(AwaitState(twoFramesLater, [] { return std::string("fewer"); }, "two mirror frames after the key"));
  Tap(400, 240);
  EXPECT_TRUE(AwaitCommand({0xF4, 0x55, 0x04, 0x00, 0x02, 0x40}));
  EXPECT_TRUE(AwaitCommand({0xF4, 0x44, 0x04, 0x00, 0x02, 0x40}));
  const std::vector<Bytes> commands = CommandBytes();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), Bytes{0x50, 0x02}), 0) << "no bar was closed";
  // The phone's pointer: down and up at (400, 240), relative to the area's corner.
  const std::vector<std::string> stroke = {"hd300,140", "hm300,140", "hu"};
  EXPECT_TRUE(AwaitState(
      [&] {
        const std::vector<std::string> lines = received();
        return std::search(lines.begin(), lines.end(), stroke.begin(), stroke.end()) != lines.end();
      },
      [&] { return ::testing::PrintToString(received()); }, "the stroke at the module"));
}

}  // namespace
}  // namespace corvane_testing
