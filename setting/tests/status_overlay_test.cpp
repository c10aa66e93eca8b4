// The status overlay: the volume popup with its level text and bars, the mute image, the numbered
// indicator, drawn from the HomeSection records at their places.
#include "setting/status_overlay.h"

#include <utility>

#include "framework/skin_text_texture.h"
#include "setting/tests/setting_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;
using pixbase_test::GuardedBuffer;

// Calls DrawStatusOverlay on a guarded pixel buffer and judges the result by single pixels and by
// the text textures requested. SetUp places four plain images and fills the text entries; each
// test then picks an overlay byte, sets Status() fields where it needs them, and calls Draw. Each
// image has its own colour, none of them 0, so one pixel tells which image was drawn last at that
// place, and 0 means untouched.
constexpr std::uint16_t POPUP = 0x1111, BAR = 0xF800, MUTE = 0x07E0, INDICATOR = 0x001F;

std::vector<std::pair<std::u16string, int>>& Made() {
  static std::vector<std::pair<std::u16string, int>> made;
  return made;
}
// Keeps each request in call order, repeats included, so a test can compare the whole list; a map
// by slot would hide a second request for the same slot.
int RecordTexture(const char16_t* text, const pixbase::FontDescription&, int, std::uint32_t, int slot) {
  Made().emplace_back(text, slot);
  return 1;
}

// Zeroes the field first so that no tail of a longer old name stays behind. The name must be
// shorter than N: the copy has no bounds check, and the last zero ends the string.
template <std::size_t N>
void SetName(char16_t (&field)[N], std::u16string_view name) {
  std::fill(std::begin(field), std::end(field), u'\0');
  std::copy(name.begin(), name.end(), field);
}
void PlaceIcon(SkinIcon& icon, std::u16string_view name, int x, int y) {
  SetName(icon.Name, name);
  icon.x = x;
  icon.y = y;
}

class SettingStatusOverlayTest : public SettingTest {
 protected:
  void SetUp() override {
    // Has to come first: the base SetUp resets the packs, skin records, text table and texture
    // maker that the lines below fill.
    SettingTest::SetUp();
    LoadImages({PlainImage("Popup", 460, 60, POPUP), PlainImage("Bar", 4, 20, BAR), PlainImage("Mute", 60, 60, MUTE),
                PlainImage("Ind", 50, 50, INDICATOR)});
    HomeSectionRecords& home = Skin().HomeSection;
    PlaceIcon(home.Icon[VOLUME_POPUP_ICON], u"Popup", 100, 200);
    PlaceIcon(home.Icon[VOLUME_BAR_ICON], u"Bar", 20, 30);  // offsets from the popup
    PlaceIcon(home.Icon[MUTE_ICON], u"Mute", 700, 20);
    PlaceIcon(home.Icon[INDICATOR_ICON], u"Ind", 300, 50);
    SetName(home.Text[OVERLAY_TEXT].TextId, u"VolumeStyle");
    home.Text[OVERLAY_TEXT].FontSize = 20;
    SetName(Skin().OptionListSection.Text[VOLUME_EXTRA_TEXT].TextId, u"Traffic");
    SetName(TextTable()[0].TextId, u"VolumeStyle");
    SetName(TextTable()[0].Text, u"@");
    SetName(TextTable()[1].TextId, u"Traffic");
    SetName(TextTable()[1].Text, u"Traffic_news");
    SetName(TextTable()[INDICATOR_TEXT_ENTRY].TextId, u"Indicator");
    SetName(TextTable()[INDICATOR_TEXT_ENTRY].Text, u"Rear_camera");
    UseTextTable(TextTable());
    Made().clear();
    SetTextTextureMaker(RecordTexture);
  }

  GuardedBuffer Draw(std::uint8_t overlay) {
    GuardedBuffer buffer;
    // Leaves only this draw's requests in Made(), so a test may draw several times and compare
    // each result alone.
    Made().clear();
    DrawStatusOverlay(buffer.data(), overlay);
    EXPECT_TRUE(buffer.GuardIntact());
    return buffer;
  }

  // How many bars stand in the popup, counted at their places.
  static int BarsAt(GuardedBuffer& buffer) {
    // Probes the second column of each bar, halfway down its 20 rows: x = 121 for the first, one
    // pitch further for each next. The first missing bar ends the count.
    int bars = 0;
    while (buffer.At(100 + 20 + OVERLAY_BAR_PITCH * bars + 1, 200 + 30 + 10) == BAR) ++bars;
    return bars;
  }
};

TEST_F(SettingStatusOverlayTest, TheVolumePopupShowsTheLevelAndItsBars) {
  // Bit 0x40 shows the popup and the low six bits are the level, written with two digits. The
  // expected bars match level x 70 / 63 rounded down: 40 gives 44, 63 gives 70. In 0xC0 | 5 the
  // mute bit 0x80 is set too, and the popup wins.
  struct Case {
    std::uint8_t overlay;
    std::u16string text;
    int bars;
  } cases[] = {
      {0x40, u"00", 0}, {0x40 | 40, u"40", 44}, {0x40 | 1, u"01", 1}, {0x40 | 63, u"63", 70}, {0xC0 | 5, u"05", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "overlay 0x" << std::hex << int{c.overlay});
    GuardedBuffer buffer = Draw(c.overlay);
    EXPECT_EQ(buffer.At(101, 201), POPUP);
    EXPECT_EQ(buffer.At(559, 259), POPUP) << "the popup's far corner";
    EXPECT_EQ(BarsAt(buffer), c.bars);
    // Bars are 4 wide and 6 apart: with one bar, at x 120 to 123, this looks at 125. With none it
    // looks at 119, just left of the first place.
    EXPECT_EQ(buffer.At(100 + 20 + 6 * c.bars - 1, 240), POPUP) << "the gap after the last bar";
    EXPECT_EQ(buffer.At(710, 30), 0) << "no mute image while the popup shows";
    EXPECT_EQ(Made(), (std::vector<std::pair<std::u16string, int>>{{c.text, VOLUME_TEXT_SLOT}}));
  }
}

TEST_F(SettingStatusOverlayTest, TheMuteImageShowsOnlyWithoutThePopup) {
  GuardedBuffer muted = Draw(0x80);
  EXPECT_EQ(muted.At(701, 21), MUTE);
  EXPECT_EQ(muted.At(759, 79), MUTE);
  EXPECT_EQ(muted.At(101, 201), 0);
  EXPECT_TRUE(Made().empty());
  GuardedBuffer plain = Draw(0x00);
  EXPECT_EQ(plain.Screen(), std::vector<std::uint16_t>(pixbase::kScreenPixels, 0)) << "nothing at all";
}

TEST_F(SettingStatusOverlayTest, TheIndicatorNamesItsNumber) {
  // Bit 0x10 shows the indicator, so 0x0F draws nothing. A low digit of 1 or 2 is shown as it is;
  // the others tried here (3, 0xF and 0) all give 3. The underscore of the table's text comes out
  // as a space.
  struct Case {
    std::uint8_t indicator;
    std::u16string text;  // empty: no indicator
  } cases[] = {
      {0x11, u"Rear camera 1"}, {0x12, u"Rear camera 2"}, {0x13, u"Rear camera 3"},
      {0x1F, u"Rear camera 3"}, {0x10, u"Rear camera 3"}, {0x0F, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "IndicatorByte 0x" << std::hex << int{c.indicator});
    Status().IndicatorByte = c.indicator;
    GuardedBuffer buffer = Draw(0x00);
    if (c.text.empty()) {
      EXPECT_EQ(buffer.At(301, 51), 0);
      EXPECT_TRUE(Made().empty());
    } else {
      EXPECT_EQ(buffer.At(301, 51), INDICATOR);
      EXPECT_EQ(Made(), (std::vector<std::pair<std::u16string, int>>{{c.text, INDICATOR_TEXT_SLOT}}));
    }
  }
}

TEST_F(SettingStatusOverlayTest, Byte32TwoAddsItsTextUnderTheVolumePopup) {
  Status().Byte32 = 2;
  Draw(0x40 | 7);
  EXPECT_EQ(Made(), (std::vector<std::pair<std::u16string, int>>{{u"07", VOLUME_TEXT_SLOT},
                                                                 {u"Traffic news", VOLUME_EXTRA_TEXT_SLOT}}));
  // Byte32 is still 2 here, so the missing popup alone keeps the text away.
  Draw(0x80);
  EXPECT_TRUE(Made().empty()) << "only with the popup";
}

}  // namespace
}  // namespace setting_testing
