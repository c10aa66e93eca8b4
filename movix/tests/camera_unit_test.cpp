// A booted unit with the camera: `video camera` brings Movix to the front with the camera's test
// picture under TEXT 8; without signal the no-signal block comes from the tenth frame; `video off`
// brings back the screen before, with no OSD and no video left.
#include "movix/tests/video_unit_fixture.h"
#include "platform/pixbase/rgb565.h"

namespace corvane_testing {
namespace {

// The sample skin's camera caption (TEXT 8) and no-signal block (ICON 16).
constexpr int CAPTION_LEFT = 300, CAPTION_TOP = 22, CAPTION_RIGHT = 560, CAPTION_BOTTOM = 56;
constexpr int BLOCK_X = 400, BLOCK_Y = 200;
constexpr int FREE_X = 700, FREE_Y = 250;

class CameraUnitTest : public VideoUnitTest {
 protected:
  // Pixels of the caption's box where the OSD covers the video.
  static int CaptionPixels(const pixbase::ScreenSection& s) {
    int covered = 0;
    for (int y = CAPTION_TOP; y < CAPTION_BOTTOM; ++y)
      for (int x = CAPTION_LEFT; x < CAPTION_RIGHT; ++x)
        covered += s.pixels[y * pixbase::kScreenWidth + x] != s.videoPixels[y * pixbase::kScreenWidth + x];
    return covered;
  }
};

TEST_F(CameraUnitTest, TheCameraShowsItsPictureUnderItsCaptionAndTheNoSignalBlockWithoutSignal) {
  Boot();
  ASSERT_TRUE(AwaitMainMenu());
  ASSERT_EQ(simulator_.ShowVideo("camera", ""), "shows camera");
  ASSERT_TRUE(AwaitInFront(u"Movix"));
  std::vector<std::uint16_t> counterBefore;
  ASSERT_TRUE(AwaitScreen([&](const pixbase::ScreenSection& s) {
    if (!pixbase::ReadLayerViewOf(s).videoShown || !pixbase::ReadLayerViewOf(s).osdShown || CaptionPixels(s) < 50)
      return false;
    counterBefore.assign(s.videoPixels + 360 * pixbase::kScreenWidth, s.videoPixels + 400 * pixbase::kScreenWidth);
    return true;
  })) << "waited for the camera's picture with TEXT 8 over it";
  EXPECT_TRUE(AwaitScreen([&](const pixbase::ScreenSection& s) {
    return CaptionPixels(s) >= 50 &&
           !std::equal(counterBefore.begin(), counterBefore.end(), s.videoPixels + 360 * pixbase::kScreenWidth);
  })) << "waited for the frame counter to move under the caption";

  camera_.Control("signal camera off");
  const std::uint16_t dark = pixbase::Rgb565(8, 8, 8);
  EXPECT_TRUE(AwaitScreen([&](const pixbase::ScreenSection& s) {
    return At(s, FREE_X, FREE_Y) == dark && At(s, BLOCK_X, BLOCK_Y) != dark;
  })) << "waited for the no-signal block on the dark screen";

  ASSERT_EQ(simulator_.ShowVideo("off", ""), "back to the screen before");
  EXPECT_TRUE(AwaitInFront(u"Setting"));
  EXPECT_TRUE(AwaitScreen([](const pixbase::ScreenSection& s) {
    const pixbase::LayerView layers = pixbase::ReadLayerViewOf(s);
    return !layers.videoShown && !layers.osdShown;
  })) << "waited for the OSD and the video to go";
}

}  // namespace
}  // namespace corvane_testing
