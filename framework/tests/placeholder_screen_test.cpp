// The name screen a program shows until its own screens come: on the unit screen when a frame asks
// for it while the program is in front, never while another program is registered in front.
#include "framework/placeholder_screen.h"

#include <vector>

#include "framework/tests/shell_fixture.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_texture.h"

namespace shell_testing {
namespace {

void PaintUnderTheMutex() { PlaceholderPaint(true); }
// The placeholder's frame hook, and the recorder's, so that the test knows the frame was taken.
void TakeFrame(const McuStateRecord& frame) {
  PlaceholderOnFrame(frame);
  hooks::OnFrame(frame);
}

class PlaceholderScreenTest : public ShellTest {
 public:
  void SetUp() override {
    ShellTest::SetUp();
    ResetPlaceholder();
    program_.Hooks.PaintCurrentScreen = PaintUnderTheMutex;
    program_.Hooks.OnShow = PlaceholderOnShow;
    program_.Hooks.OnHide = PlaceholderOnHide;
    program_.Hooks.OnFrame = TakeFrame;
  }
  void TearDown() override {
    ShellTest::TearDown();
    ResetPlaceholder();
  }

  static std::vector<std::uint16_t> Screen() {
    pixbase::ScreenLock lock;
    const std::uint16_t* pixels = pixbase::ScreenPixels();
    return {pixels, pixels + pixbase::kScreenPixels};
  }
  static std::vector<std::uint16_t> NameScreen(std::u16string_view name) {
    std::vector<std::uint16_t> expected(pixbase::kScreenPixels);
    DrawNameScreen(expected.data(), name);
    return expected;
  }
};

TEST_F(PlaceholderScreenTest, TheNameScreenIsTheBackgroundWithTheNameInTheMiddle) {
  const auto screen = NameScreen(u"Setting");
  EXPECT_EQ(screen.front(), PLACEHOLDER_BACKGROUND);
  EXPECT_EQ(screen.back(), PLACEHOLDER_BACKGROUND);
  std::size_t lit = 0;
  for (int y = 200; y < 280; ++y) {
    for (int x = 250; x < 550; ++x) lit += screen[y * pixbase::kScreenWidth + x] == 0xFFFF ? 1 : 0;
  }
  EXPECT_GT(lit, 500u) << "the name's white pixels";
  DD_ReleaseAllTexture();  // as a hide does: the next name is made anew
  EXPECT_NE(NameScreen(u"Tuner"), screen);
}

TEST_F(PlaceholderScreenTest, AShowPaintsTheNameOnTheUnitScreenOnceAFrameAsks) {
  StartShell();
  const std::uint32_t seen = pixbase::ScreenFrameNumber();
  Show(0x10);
  ASSERT_TRUE(pixbase::WaitForFrameAfter(seen, kMustHappenMs));
  ASSERT_TRUE(PollUntil([] { return Placeholder().PaintCount == 1; }));
  EXPECT_EQ(Screen(), NameScreen(u"Setting"));
  // Each frame asks for one paint more.
  SendFrame(0x10);
  EXPECT_TRUE(PollUntil([] { return Placeholder().PaintCount == 2; }));
}

TEST_F(PlaceholderScreenTest, AFrameWhileAnotherProgramIsInFrontUsesUpItsRequestWithoutAPaint) {
  StartShell();
  Show(0x10);
  ASSERT_TRUE(PollUntil([] { return Placeholder().PaintCount == 1; }));
  PostModeNotice(PROGRAM_TUNER, 0x20, 0x10);  // the launcher switches; the hide has not come yet
  SendFrame(0x10);
  ASSERT_TRUE(PollUntil([] { return Placeholder().RedrawFlag == 0; }));
  GiveThreadsAChance();
  EXPECT_EQ(Placeholder().PaintCount.load(), 1u);
}

}  // namespace
}  // namespace shell_testing
