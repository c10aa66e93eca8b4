// What every Tuner screen shares: the volume popup and its bar, the mute image, the channel
// indicator, the source banner sliding in and out of the top band, the 15 s in which the radio's
// controls show over the animated background, and the wave screen's frames.
#include "framework/redraw_thread_slot.h"
#include "platform/pixbase/screen_size.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_texts.h"
#include "tuner/status_overlay.h"
#include "tuner/tests/radio_fixture.h"
#include "tuner/tuner_start.h"
#include "tuner/wave/wave_screen.h"

namespace tuner_testing {
namespace {

using tuner::SkinSectionOf;
using tuner::Status;

// Each test sets the shared state directly (status block, radio, pen, clock), makes one drawing
// call and reads what the draw observer and text maker recorded. Overlay and Background empty the
// record first, so a count belongs to that single call. The state itself is not reset between
// calls: the banner and the controls tests depend on the order of their steps, each starting where
// the one before left off. Expected image names and positions mostly come from skin section 1, so
// they follow the skin.
class StatusOverlayTest : public RadioScreenTest {
 public:
  void Overlay(std::uint8_t volumeByte) {
    Record().Clear();
    tuner::DrawStatusOverlay(buffer_.data(), volumeByte);
  }
  void Background() {
    Record().Clear();
    tuner::DrawBackground(buffer_.data());
  }
  static std::u16string Name(const char16_t* field) { return field; }
  // One 16-bit value per screen pixel, as the drawing calls need a target; the checks read the
  // record and not these pixels.
  std::vector<std::uint16_t> buffer_ = std::vector<std::uint16_t>(pixbase::kScreenPixels);
};

// Bit 6 shows the popup, bit 7 is mute and the low six bits are the level, 0 to 63. Level 63 fills
// the bar with 70 segments and level 10 gives 11. The last case sets both bits, and the popup
// suppresses the mute image.
TEST_F(StatusOverlayTest, TheVolumeBarHas56SegmentsAtLevel50) {
  Status().SourceBannerCode = tuner::NO_BANNER;
  const auto& s1 = SkinSectionOf(1);
  const std::u16string segment = Name(s1.Icons[2].Name);
  struct Case {
    std::uint8_t volumeByte;
    std::size_t segments;
    std::u16string level;
  } cases[] = {{0x40 | 50, 56, u"50"}, {0x40 | 63, 70, u"63"}, {0x40, 0, u"00"}, {0x40 | 0x80 | 10, 11, u"10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.volumeByte));
    Overlay(c.volumeByte);
    const auto drawn = Record().ImagesNamed(segment, tuner::DRAW_PLAIN);
    ASSERT_EQ(drawn.size(), c.segments);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      // The segment's skin position is relative to the popup image, Icons[1], and each segment
      // lies 6 pixels right of the one before; the 70th starts 414 pixels after the first.
      EXPECT_EQ(drawn[i].x, s1.Icons[1].x + s1.Icons[2].x + 6 * static_cast<int>(i));
      EXPECT_EQ(drawn[i].y, s1.Icons[1].y + s1.Icons[2].y);
    }
    EXPECT_EQ(Record().TextOf(tuner::SLOT_VOLUME), c.level);
    EXPECT_TRUE(Record().ImagesNamed(Name(s1.Icons[3].Name), tuner::DRAW_BLENDED).empty()) << "no mute with the popup";
  }
  Overlay(0x80);
  EXPECT_EQ(Record().ImagesNamed(Name(s1.Icons[3].Name), tuner::DRAW_BLENDED).size(), 1u) << "muted";
}

TEST_F(StatusOverlayTest, TheChannelIndicatorNamesItsNumber) {
  Status().SourceBannerCode = tuner::NO_BANNER;
  const std::u16string text = TextToDraw(tuner::TextTable()[101], nullptr);
  // The number is the low nibble: 1 and 2 name themselves, any other value is 3.
  const std::pair<std::uint8_t, std::u16string> cases[] = {{0x11, u" 1"}, {0x12, u" 2"}, {0x1F, u" 3"}, {0x15, u" 3"}};
  for (const auto& [indicator, suffix] : cases) {
    Status().ChannelIndicator = indicator;
    Overlay(0);
    EXPECT_EQ(Record().TextOf(tuner::SLOT_CHANNEL), text + suffix);
  }
  // The low nibble still holds a number here, so only the clear bit 4 can keep the text from being
  // rendered.
  Status().ChannelIndicator = 0x05;
  Overlay(0);
  EXPECT_EQ(Record().RendersOf(tuner::SLOT_CHANNEL), 0) << "bit 4 clear: no indicator";
}

TEST_F(StatusOverlayTest, TheBannerSlidesInRestsAndSlidesOut) {
  const std::u16string band = Name(SkinSectionOf(1).Icons[0].Name);
  // An empty result means the band was not drawn, which a plain number could not tell from resting
  // at 0.
  auto bandY = [&] {
    const auto drawn = Record().ImagesNamed(band, tuner::DRAW_PLAIN);
    return drawn.empty() ? std::optional<int>() : std::optional<int>(drawn.front().y);
  };
  // Both fields are put to idle so that the first paint below is the first step of the slide.
  tuner::Radio().BannerSource = tuner::NO_BANNER;
  tuner::Radio().BannerOffset = 0;
  Status().SourceBannerCode = 3;
  // After the first position the steps shrink, 20, 10, 5 and 3 pixels, until the band rests at 0.
  const int in[] = {-38, -18, -8, -3, 0, 0};
  for (const int y : in) {
    Overlay(0);
    EXPECT_EQ(bandY(), y);
  }
  EXPECT_EQ(Record().RendersOf(tuner::SLOT_BANNER), 1) << "the label is rendered on every paint that shows it";
  Status().SourceBannerCode = tuner::NO_BANNER;
  // On the way out the steps grow instead: 10, 20, then 25 pixels.
  for (const int y : {-10, -30, -55}) {
    Overlay(0);
    EXPECT_EQ(bandY(), y);
  }
  Overlay(0);
  EXPECT_FALSE(bandY()) << "idle again";
  EXPECT_EQ(tuner::Radio().BannerOffset.load(), 0);

  // A banner that goes after two paints leaves at once.
  Status().SourceBannerCode = 1;
  Overlay(0);
  Overlay(0);
  EXPECT_EQ(bandY(), -18);
  Status().SourceBannerCode = tuner::NO_BANNER;
  // At -18 the band was still sliding in, so this paint skips -10 and -30 and draws the last
  // position, -55. The source is already released here, and the next paint draws no band.
  Overlay(0);
  EXPECT_EQ(bandY(), -55);
  EXPECT_EQ(tuner::Radio().BannerSource.load(), tuner::NO_BANNER);
  Overlay(0);
  EXPECT_FALSE(bandY());
}

TEST_F(StatusOverlayTest, TheRadioControlsShowFor15SecondsOverTheAnimatedBackground) {
  // With the clock held by the test, the limit can be checked to the millisecond: controls show at
  // 214999 and are gone at 215000. The fixture's TearDown releases the clock.
  kernel::TakeOverClock(200000);
  tuner::Started().ConfigCopy.FlagWord |= SYSFLAG_ANIMATED_BACKGROUND;
  tuner::Pen().LastTouchTick = 200000;
  const std::u16string dialArea = Name(SkinSectionOf(1).Icons[5].Name);
  Background();
  EXPECT_EQ(tuner::Screens().ControlsVisible.load(), 1u);
  EXPECT_EQ(Record().ImagesNamed(dialArea, tuner::DRAW_BLENDED).size(), 1u);
  kernel::AdvanceClock(14999);
  Background();
  EXPECT_EQ(tuner::Screens().ControlsVisible.load(), 1u);
  kernel::AdvanceClock(1);
  Background();
  EXPECT_EQ(tuner::Screens().ControlsVisible.load(), 0u) << "15 s after the last touch";
  EXPECT_TRUE(Record().ImagesNamed(dialArea, tuner::DRAW_BLENDED).empty());
  // A touch of the presets does nothing now; a move of the pen brings the controls back.
  const std::size_t before = Commands().size();
  Tap(300, 110);
  EXPECT_TRUE(CommandsSince(before).empty());
  // Setting the tick stands in for the pen move.
  tuner::Pen().LastTouchTick = kernel::TickCount();
  Background();
  EXPECT_EQ(tuner::Screens().ControlsVisible.load(), 1u);
  // The touch is still fresh, so the open panel alone hides the controls.
  tuner::Pen().PanelOpen = 1;
  Background();
  EXPECT_EQ(tuner::Screens().ControlsVisible.load(), 0u) << "not under the panel";
  tuner::Pen().PanelOpen = 0;
  // On a static background the controls always count.
  tuner::Started().ConfigCopy.FlagWord &= ~SYSFLAG_ANIMATED_BACKGROUND;
  // A minute is well past the 15 s limit, so only the static background can keep the controls
  // active.
  kernel::AdvanceClock(60000);
  Background();
  EXPECT_TRUE(tuner::ControlsActive());
  EXPECT_EQ(Record().ImagesNamed(dialArea, tuner::DRAW_BLENDED).size(), 1u);
}

// Pass n shows frame 31 - n for 1 to 30, so pass 2 gives 29; both 0 and 31 give frame 30.
TEST_F(StatusOverlayTest, TheWaveScreenRunsItsThirtyFramesDownAndRoundAgain) {
  EXPECT_EQ(tuner::WaveFrameName(1), u"Wave_30A");
  EXPECT_EQ(tuner::WaveFrameName(2), u"Wave_29A");
  EXPECT_EQ(tuner::WaveFrameName(30), u"Wave_01A");
  EXPECT_EQ(tuner::WaveFrameName(31), u"Wave_30A");
  EXPECT_EQ(tuner::WaveFrameName(0), u"Wave_30A");
  // 45 must come last, because the check after the loop expects a count that went beyond 30.
  for (const std::uint32_t pass : {1u, 30u, 45u}) {
    SCOPED_TRACE(pass);
    RedrawSlot().PaintPassCount = pass;
    Record().Clear();
    tuner::DrawWaveScreen();
    const auto drawn = Record().Images();
    // A wrong count has to end the test here, as the lines below index three images in drawing
    // order.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].name, u"bg_2");
    EXPECT_EQ(drawn[0].flags, 1u);
    EXPECT_EQ(drawn[1].name, u"Tuner1");
    EXPECT_EQ(drawn[1].flags, 513u);
    EXPECT_EQ(drawn[2].name, tuner::WaveFrameName(pass));
    EXPECT_EQ(drawn[2].y, 189);
    EXPECT_EQ(tuner::Screens().AnimationFlag.load(), 1u);
  }
  EXPECT_EQ(RedrawSlot().PaintPassCount.load(), 0u) << "beyond 30 the count starts again";
}

}  // namespace
}  // namespace tuner_testing
