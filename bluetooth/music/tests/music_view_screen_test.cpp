// The music view and the phone pages as they reach the unit screen when the tabs switch between
// them. Every image of the sample skin's pack is given the same half-covering look, so a translucent
// panel shows whatever lies under it as on the unit; the background is a plain colour. A frame must
// be the same picture whatever the drawing buffer held before it: one painted over pixels of the
// page it came from is compared with the next one painted over a buffer flooded with a marker.
#include <algorithm>
#include <string>
#include <vector>

#include "bluetooth/init_app.h"
#include "bluetooth/tests/touch_fixture.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/background_store.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/surfaces.h"

namespace bluetooth::testing {
namespace {

// Colour planes read it as a grey, alpha planes as bytes 0x10 and 0x84: every image covers what is
// under it only partly.
constexpr std::uint16_t kImagePixels = 0x8410;
constexpr std::uint16_t kBackground = 0x0010;
constexpr std::uint16_t kMarker = 0xF81F;

constexpr std::size_t kMusicTab = 4;
constexpr std::size_t kFavouritesTab = 5;
constexpr std::size_t kPhonebookTab = 6;
constexpr std::size_t kDialTab = 7;

class MusicViewScreenTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    std::fill(region_.begin(), region_.end(), kImagePixels);
    {
      pixbase::BackgroundLock lock;
      std::fill_n(pixbase::BackgroundPixels(), pixbase::kScreenWidth * pixbase::kScreenHeight, kBackground);
    }
    DisplayObjects().BackgroundBuffer = Bg_ImageCreateBuffer();
    DD_Init(1);
    Bt().Status.McuBytes[19] = 0xFF;
    Bt().Music.ProfileVersion = 103;
    SetUtf16(Bt().Music.DeviceName, u"Pixel");
    SetUtf16(Bt().Status.PhoneName, u"Pixel");
  }

  static std::vector<std::uint16_t> Shown() {
    pixbase::ScreenLock lock;
    const std::uint16_t* pixels = pixbase::ScreenPixels();
    return {pixels, pixels + pixbase::kScreenWidth * pixbase::kScreenHeight};
  }

  // The phone view of a linked phone, on the page a tab opens (none: the dial page the first paint
  // chooses), painted until its header is saved and restored.
  void PhonePage(const std::size_t* tab) {
    LinkedDialPage();
    PaintLater();
    if (tab != nullptr) TapMain(*tab);
    Paint();
    Paint();
    ASSERT_EQ(Bt().Pages.HeaderSaved, 1u);
  }

  // The frame after a switch (its first frame clears the tab's highlight), then the same frame
  // painted over the marker: the differing pixels, with the first of them.
  std::string PixelsLeftOver() {
    Paint();
    Paint();
    const std::vector<std::uint16_t> overOldPage = Shown();
    std::fill_n(DD_GetBufferAddr(), pixbase::kScreenWidth * pixbase::kScreenHeight, kMarker);
    Paint();
    const std::vector<std::uint16_t> overMarker = Shown();
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < overMarker.size(); ++i) {
      if (overOldPage[i] == overMarker[i]) continue;
      if (differing++ == 0) first = i;
    }
    if (differing == 0) return {};
    return std::to_string(differing) + " pixels, the first at (" + std::to_string(first % pixbase::kScreenWidth) +
           ", " + std::to_string(first / pixbase::kScreenWidth) + ")";
  }
};

TEST_F(MusicViewScreenTest, TheMusicViewFromEachPhonePageShowsNoneOfThePagesPixels) {
  const struct {
    const char* page;
    const std::size_t* tab;
  } ways[] = {{"dial", nullptr}, {"phonebook", &kPhonebookTab}, {"favourites", &kFavouritesTab}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.page);
    PhonePage(way.tab);
    Bt().MusicLinkState = 1;
    TapMain(kMusicTab);
    ASSERT_EQ(Bt().MainView, MusicView);
    EXPECT_EQ(PixelsLeftOver(), "") << "the music view shows what the page left in the buffer";
  }
}

TEST_F(MusicViewScreenTest, EachPhonePageFromTheMusicViewShowsNoneOfItsPixels) {
  const struct {
    const char* page;
    PixRect tab;
  } ways[] = {{"phone tab", Music(0)},
              {"favourites", Main(kFavouritesTab)},
              {"phonebook", Main(kPhonebookTab)},
              {"dial", Main(kDialTab)}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.page);
    PhonePage(&kFavouritesTab);
    Bt().MusicLinkState = 1;
    TapMain(kMusicTab);
    Paint();
    Paint();
    Tap(way.tab);
    ASSERT_EQ(Bt().MainView, PhoneView);
    EXPECT_EQ(PixelsLeftOver(), "") << "the phone page shows what the music view left in the buffer";
  }
}

}  // namespace
}  // namespace bluetooth::testing
