// The diagnostic page: a 0xFB frame in, its strings, titles and number lines rendered, its two keys'
// commands out.
#include <cstring>

#include "tuner/diagnostic/diagnostic_page.h"
#include "tuner/upgrade/tests/upgrade_fixture.h"

namespace tuner_testing {
namespace {

// `first` counts bytes of the frame, which is 4 more than the offset in DiagnosticTexts. No ending
// zero is added.
void PutText(FrameBytes& bytes, std::size_t first, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) bytes.push_back({first + i, static_cast<std::uint8_t>(text[i])});
}
// Writes 25 numbers, high byte first, in 50 frame bytes; a step of 0 repeats `start`.
void PutNumbers(FrameBytes& bytes, std::size_t first, std::uint16_t start, std::uint16_t step) {
  for (std::size_t i = 0; i < 25; ++i) {
    const auto n = static_cast<std::uint16_t>(start + i * step);
    bytes.push_back({first + 2 * i, static_cast<std::uint8_t>(n >> 8)});
    bytes.push_back({first + 2 * i + 1, static_cast<std::uint8_t>(n)});
  }
}

class DiagnosticPageTest : public ServiceScreenTest {
 public:
  static void Paint() {
    // The record is emptied first, so that the texts read afterwards come from this paint.
    Record().Clear();
    tuner::DrawDiagnosticPage();
  }
};

// Frame bytes 4 and 94, where the first and fourth strings begin, are left out to show how empty
// strings are rendered. The other parts begin at 34, 64, 124, 134, 184 and 194.
TEST_F(DiagnosticPageTest, StringsTitlesAndNumberLinesAreRenderedFromTheFrame) {
  FrameBytes bytes;
  PutText(bytes, 34, "Tuner version 1.2");
  PutText(bytes, 64, std::string(30, 'S'));  // a full string: no terminator in the frame
  PutText(bytes, 124, "ABCDEFGHIJ");          // a full title, the numbers right after it
  PutNumbers(bytes, 134, 1, 1);
  PutText(bytes, 184, "Block B");
  // The largest number in every place shows that both bytes are taken as unsigned and that five
  // digits fit.
  PutNumbers(bytes, 194, 65535, 0);
  SendTunerFrame(0xFB, bytes);
  // The frame alone must have switched the screen; without that the texts below would prove
  // nothing about the page.
  ASSERT_EQ(tuner::Screens().CurrentScreen.load(), tuner::SCREEN_DIAGNOSTICS);
  Paint();
  EXPECT_EQ(Record().TextOf(0), u"      ");  // an empty string as six spaces
  EXPECT_EQ(Record().TextOf(1), u"Tuner version 1.2");
  EXPECT_EQ(Record().TextOf(2), std::u16string(30, u'S'));
  EXPECT_EQ(Record().TextOf(3), u"      ");
  EXPECT_EQ(Record().TextOf(4), u"ABCDEFGHIJ");
  EXPECT_EQ(Record().TextOf(7), u"Block B");
  // Two spaces stand in front: the line's own and the one before each number. Block A continues in
  // slots 6 and 10, with numbers 10 to 17 and 18 to 25.
  EXPECT_EQ(Record().TextOf(5), u"  00001 00002 00003 00004 00005 00006 00007 00008 00009");
  EXPECT_EQ(Record().TextOf(6), u"  00010 00011 00012 00013 00014 00015 00016 00017");
  EXPECT_EQ(Record().TextOf(10), u"  00018 00019 00020 00021 00022 00023 00024 00025");
  const std::u16string max = u" 65535";
  EXPECT_EQ(Record().TextOf(8), u" " + max + max + max + max + max + max + max + max + max);
  EXPECT_EQ(Record().TextOf(11), u" " + max + max + max + max + max + max + max + max);
}

TEST_F(DiagnosticPageTest, ItsTwoKeysSendTheirCommandsAtRelease) {
  SendTunerFrame(0xFB);
  Paint();
  const std::size_t before = Commands().size();
  TapMiddle(RectOf(2, 0));
  TapMiddle(RectOf(2, 1));
  // The commands arrive at the simulator on their own time, so the test waits for the count before
  // it compares them.
  ASSERT_TRUE(simulator_.WaitForCommands(before + 2, shell_testing::kMustHappenMs));
  EXPECT_EQ(CommandsSince(before), (std::vector<Bytes>{{0x08, 0x02}, {0x08, 0x01}}));
  // Pressed and slid off the key: nothing at release.
  PenAt(win::WM_LBUTTONDOWN, 40, 40);
  EXPECT_EQ(tuner::Pen().HighlightButton.load(), 1u);
  // Cleared by hand, so that a set flag afterwards can only come from the paint.
  tuner::Screens().RedrawFlag = 0;
  Paint();
  EXPECT_EQ(tuner::Screens().RedrawFlag.load(), 1u) << "a highlighted key repaints";
  PenAt(win::WM_LBUTTONUP, 400, 300);
  // The highlight outlasts the release and is dropped by the first paint with the pen up.
  Paint();
  EXPECT_EQ(tuner::Pen().HighlightButton.load(), 0u);
  // One more tap serves as a marker: if the slid press had sent anything, the total would be above
  // before + 3 once this tap's command has arrived.
  TapMiddle(RectOf(2, 1));
  ASSERT_TRUE(simulator_.WaitForCommands(before + 3, shell_testing::kMustHappenMs));
  EXPECT_EQ(Commands().back(), (Bytes{0x08, 0x01}));
  EXPECT_EQ(Commands().size(), before + 3);
}

// The number line is tested without a frame: short numbers are filled with zeros, and no numbers
// at all leave the single space.
TEST(DiagnosticNumberLine, StartsWithASpaceAndGivesEachNumberFiveDigits) {
  const std::uint16_t numbers[] = {0, 7, 65535};
  EXPECT_EQ(tuner::DiagnosticNumberLine(numbers), u"  00000 00007 65535");
  EXPECT_EQ(tuner::DiagnosticNumberLine({}), u" ");
}

}  // namespace
}  // namespace tuner_testing
