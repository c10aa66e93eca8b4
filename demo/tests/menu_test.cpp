// The menu over the show: its texts by language, the box, the buttons and the highlight in the
// colour theme, as the sample skin places them.
#include "demo/demo_menu.h"
#include "demo/tests/demo_fixture.h"

namespace demo_testing {
namespace {

// One expected label: the text and character width that the texture maker must be given for the
// slot, and the screen rectangle that MenuTextRect must return for it.
struct SlotSeen {
  int slot;
  std::u16string text;
  int width;
  PixRect rect;
};

// The list is compared by its size too, so a slot left out is a claim of its own: language 3 has
// single-line labels and must not render slots 3 and 4.
struct LanguageCase {
  std::uint32_t language;
  std::vector<SlotSeen> slots;  // every slot rendered, and nothing else
};

bool SameRect(const PixRect& a, const PixRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// OpenMenu leaves its caller with the menu painted over picture 1 and no button pressed. An ASSERT
// inside it ends just the helper, so the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
class DemoMenuTest : public DemoTest {
 protected:
  // The show, a tap that opens the menu, and the menu's first paint.
  void OpenMenu(std::uint32_t language, std::uint32_t colour) {
    StartAndShow(language, colour);
    // This paints picture 0. The clock is not moved before the next Idle, because the tap itself
    // makes the menu's paint due.
    ASSERT_TRUE(Idle());
    Tap(700, 50);
    ASSERT_TRUE(Idle()) << "the menu was not painted";
  }
};

// Slots 3 and 4 are the second lines of the labels in slots 0 and 1. A label of one line has its
// top at 308; with a second line the first moves up to 296 and the second stands at 322, as "Fim
// da" over "demo" does. The width 5 of the Spanish slot 0 fits 90 % of 6, which is 5.4, without
// its fraction.
TEST_F(DemoMenuTest, EachLanguageRendersItsSlotsAtTheirWidthAndDrawsThemInTheirRectangles) {
  // Labels are 16 px (6 px wide characters), the notice 20 px (7 px); Spanish slot 0 at 90 %.
  const LanguageCase cases[] = {
      {1,
       {{0, u"Menu", 6, {224, 308, 338, 364}},
        {1, u"Fim da", 6, {343, 296, 457, 352}},
        {2, u"Continuar", 6, {462, 308, 576, 364}},
        {4, u"demo", 6, {343, 322, 457, 378}},
        {5, u"Modo de demonstração", 7, {210, 102, 590, 316}}}},
      {2,
       {{0, u"Menú inicio", 5, {224, 308, 338, 364}},
        {1, u"Fin de la", 6, {343, 296, 457, 352}},
        {2, u"Seguir", 6, {462, 308, 576, 364}},
        {4, u"demo", 6, {343, 322, 457, 378}},
        {5, u"Modo de demostración", 7, {210, 102, 590, 316}}}},
      {3,
       {{0, u"主選單", 6, {224, 308, 338, 364}},
        {1, u"結束演示", 6, {343, 308, 457, 364}},
        {2, u"繼續", 6, {462, 308, 576, 364}},
        {5, u"演示模式", 7, {210, 102, 590, 316}}}},
      {5,
       {{0, u"Главное", 6, {224, 296, 338, 352}},
        {1, u"Конец", 6, {343, 296, 457, 352}},
        {2, u"Далее", 6, {462, 308, 576, 364}},
        {3, u"меню", 6, {224, 322, 338, 378}},
        {4, u"демо", 6, {343, 322, 457, 378}},
        {5, u"Демонстрационный режим", 7, {210, 102, 590, 316}}}},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE("language " + std::to_string(c.language));
    ASSERT_NO_FATAL_FAILURE(Restart());
    // Textures recorded for the language before would otherwise be counted in the size check
    // below.
    TexturesBySlot().clear();
    // The recorder has to be in place before OpenMenu, whose paint renders the texts.
    SetTextTextureMaker(RecordTexture);
    ASSERT_NO_FATAL_FAILURE(OpenMenu(c.language, 0));
    ASSERT_EQ(TexturesBySlot().size(), c.slots.size());
    for (const SlotSeen& slot : c.slots) {
      SCOPED_TRACE("slot " + std::to_string(slot.slot));
      // Checked first, since the [] below would add an empty record for a missing slot.
      ASSERT_TRUE(TexturesBySlot().contains(slot.slot));
      EXPECT_EQ(TexturesBySlot()[slot.slot].text, slot.text);
      EXPECT_EQ(TexturesBySlot()[slot.slot].width, slot.width);
      const auto rect = demo::MenuTextRect(slot.slot, c.language);
      ASSERT_TRUE(rect.has_value());
      EXPECT_TRUE(SameRect(*rect, slot.rect))
          << rect->left << "," << rect->top << "," << rect->right << "," << rect->bottom;
    }
  }
}

TEST_F(DemoMenuTest, TheNoticeIsDrawnInsideTheBoxOverTheNextPicture) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu(0, 0));
  EXPECT_EQ(PictureOnScreen(), 1) << "the menu stands over the picture the show would show next";
  // Some of the notice's white text lies in its rectangle above the buttons.
  int lit = 0;
  // The scan starts and ends inside the frame, whose white columns at 211 and 589 would otherwise
  // add to the count.
  for (int y = 103; y < 300; ++y)
    for (int x = 214; x < 586; ++x) lit += ScreenPixel(x, y) == 0xFFFF ? 1 : 0;
  EXPECT_GT(lit, 50);
}

TEST_F(DemoMenuTest, TheBoxIsBlackWithAWhiteFrameAndRoundedCorners) {
  ASSERT_NO_FATAL_FAILURE(OpenMenu(0, 0));
  // The menu stands over picture 1, so its card colour is what shows wherever the box does not
  // cover the screen.
  const std::uint16_t picture = skingen::NumberedCardColour(1);
  struct Place {
    int x, y;
    std::uint16_t colour;
    const char* what;
  };
  // The box covers x 210 to 589 and y 100 to 379. The points at x 209 and y 380 lie one pixel
  // beyond it, so a box one pixel too large on those sides fails.
  const Place places[] = {
      {210, 100, picture, "outside the top left corner"}, {211, 101, picture, "outside the rounded corner"},
      {589, 100, picture, "outside the top right corner"}, {210, 379, picture, "outside the bottom left corner"},
      {212, 104, 0xFFFF, "the top left curve"},            {587, 104, 0xFFFF, "the top right curve"},
      {211, 200, 0xFFFF, "the left frame"},                {589, 200, 0xFFFF, "the right frame"},
      {400, 100, 0xFFFF, "the top frame"},                 {400, 379, 0xFFFF, "the bottom frame"},
      {230, 260, 0x0000, "the inside"},                    {580, 120, 0x0000, "the inside by the corner"},
      {209, 200, picture, "left of the box"},              {400, 380, picture, "below the box"},
  };
  for (const Place& p : places)
    EXPECT_EQ(ScreenPixel(p.x, p.y), p.colour) << p.what << " (" << p.x << ", " << p.y << ")";
}

// The image's number is twice its FLAG record plus its place in the record: theme 5 takes record
// 2, image 1, hence Demo_hl_5, and theme 7 falls back to record 0, image 1, hence Demo_hl_1.
TEST_F(DemoMenuTest, ThePressedButtonIsHighlightedInTheColourTheme) {
  struct Case {
    std::uint32_t colour;
    int button;
    const char16_t* image;
  };
  // Theme 5: image 1 of FLAG 2; 7 (beyond the themes): image 1 of FLAG 0.
  const Case cases[] = {{5, 1, u"Demo_hl_5"}, {7, 2, u"Demo_hl_1"}, {0, 3, u"Demo_hl_0"}, {2, 3, u"Demo_hl_2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("theme " + std::to_string(c.colour));
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenMenu(0, c.colour));
    const PenPoint at = InButton(c.button);
    // The pen stays down through the paint and the comparison, because a release clears the
    // highlight.
    Down(at.x, at.y);
    // The open menu is painted again at most every 20 ms, so without this step Idle would have
    // nothing to paint.
    kernel::AdvanceClock(20);
    ASSERT_TRUE(Idle());
    // The image drawn alone at the button's place, compared left of the label.
    std::vector<std::uint16_t> expected(pixbase::kScreenPixels, 0);
    const SkinFlag& place = demo::Skin().Flags[static_cast<std::size_t>(c.button - 1)];
    // Drawn on a buffer of zeros, which matches the black inside of the box that lies behind the
    // highlight on the screen.
    ASSERT_EQ(Demo_DrawUiObject(expected.data(), c.image, demo::Objects().DataFile, place.x, place.y, 0), 1);
    int differing = 0;
    // A strip of 6 by 48 pixels, kept off the button's edges.
    for (int y = place.y + 4; y < place.y + 52; ++y)
      for (int x = place.x + 2; x < place.x + 8; ++x)
        differing += ScreenPixel(x, y) != expected[static_cast<std::size_t>(y) * pixbase::kScreenWidth + x] ? 1 : 0;
    EXPECT_EQ(differing, 0);
    Up(at.x, at.y + 100);  // released off the button: nothing is done
  }
}

// Up to theme 5 the record is the colour divided by two; beyond that it is record 0. The image
// follows the lowest bit throughout, so 6 gives image 0 while 7 and 255 give image 1.
TEST(DemoHighlight, TheThemePicksTheFlagRecordAndItsImage) {
  const std::pair<std::uint32_t, demo::HighlightImage> cases[] = {
      {0, {0, 0}}, {1, {0, 1}}, {2, {1, 0}}, {3, {1, 1}}, {4, {2, 0}}, {5, {2, 1}}, {6, {0, 0}}, {7, {0, 1}}, {255, {0, 1}},
  };
  for (const auto& [colour, image] : cases) {
    EXPECT_EQ(demo::HighlightFor(colour).flag, image.flag) << colour;
    EXPECT_EQ(demo::HighlightFor(colour).image, image.image) << colour;
  }
}

}  // namespace
}  // namespace demo_testing
