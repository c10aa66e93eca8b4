// The texture slots: what they hold after creation, replacement and release, and the calls' answers
// to bad arguments.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/tests/text_test_support.h"
#include "platform/pixbase/text_blend.h"
#include "platform/pixbase/text_texture.h"

namespace pixbase {
namespace {

class TextureSlots : public ::testing::Test {
 protected:
  void TearDown() override {
    DD_ReleaseAllTexture();
    DD_SetTextureBgColor(kDefaultTextureBgColor);
  }
  int Create(const char16_t* text, int slot) { return DD_CreateTexture(text, font_.get(), 28, 0x00FFFFFF, slot); }

  ScopedTextFont font_{test::SkinFont(20)};
};

TEST_F(TextureSlots, ReleaseEmptiesOneSlotAndReleaseAllEveryOne) {
  for (int slot : {0, 35, kTextureSlots - 1}) ASSERT_EQ(Create(u"FM 1", slot), 1);
  EXPECT_EQ(DD_ReleaseTexture(35), 1);
  EXPECT_FALSE(SizeOfTexture(35));
  EXPECT_TRUE(SizeOfTexture(0));
  DD_ReleaseAllTexture();
  EXPECT_FALSE(SizeOfTexture(0));
  EXPECT_FALSE(SizeOfTexture(kTextureSlots - 1));

  auto buffer = test::ScreenBuffer(0x1111);
  EXPECT_EQ(DD_DrawTexture(buffer.data(), {0, 0, 800, 480}, kPlaceCentred, 0), 1);
  EXPECT_EQ(test::ChangedPixels(buffer, 0x1111).pixels, 0) << "an empty slot drew something";
}

// A line rendered again (a renderer rebuilding its texts at every paint) gives the same texture,
// taken from the lines kept; another font or another text renders its own.
TEST_F(TextureSlots, TheSameTextInTheSameFontGivesTheSameTextureAndAnotherFontOrTextItsOwn) {
  ScopedTextFont larger(test::SkinFont(30));
  ASSERT_EQ(Create(u"Morning Drive", 1), 1);
  ASSERT_EQ(DD_CreateTexture(u"Morning Drive", larger.get(), 28, 0x00FFFFFF, 2), 1);
  ASSERT_EQ(Create(u"Morning Drive", 3), 1);
  ASSERT_EQ(Create(u"Morning Drivf", 4), 1);
  EXPECT_EQ(TextureImage565(1), TextureImage565(3));
  EXPECT_NE(SizeOfTexture(2)->height, SizeOfTexture(1)->height);
  EXPECT_NE(TextureImage565(1), TextureImage565(4));
}

TEST_F(TextureSlots, CreatingIntoAFullSlotReplacesIt) {
  ASSERT_EQ(Create(u"AM", 15), 1);
  const int shortWidth = SizeOfTexture(15)->width;
  ASSERT_EQ(Create(u"Bluetooth music", 15), 1);
  EXPECT_GT(SizeOfTexture(15)->width, shortWidth);
}

TEST_F(TextureSlots, FailedCreationKeepsWhatTheSlotHeld) {
  ASSERT_EQ(Create(u"Volume", 4), 1);
  const int width = SizeOfTexture(4)->width;
  const FontHandle deleted = CreateTextFont(test::SkinFont(20));
  ASSERT_TRUE(DeleteTextFont(deleted));
  EXPECT_FALSE(DeleteTextFont(deleted)) << "a font is deleted twice";
  EXPECT_EQ(DD_CreateTexture(u"Other", deleted, 28, 0, 4), 0);
  EXPECT_EQ(DD_CreateTexture(u"Other", FontHandle::None, 28, 0, 4), 0);
  EXPECT_EQ(DD_CreateTexture(nullptr, font_.get(), 28, 0, 4), 0);
  ASSERT_TRUE(SizeOfTexture(4));
  EXPECT_EQ(SizeOfTexture(4)->width, width);
}

// The font's own height decides; a font of height 0 takes the height handed over with the text.
TEST_F(TextureSlots, FontHeightZeroTakesTheCallsHeight) {
  ScopedTextFont heightless(test::PlainFont(0));
  ASSERT_EQ(DD_CreateTexture(u"Tuner", heightless.get(), 33, 0, 1), 1);
  EXPECT_EQ(SizeOfTexture(1)->height, 33);
  ASSERT_EQ(DD_CreateTexture(u"Tuner", font_.get(), 40, 0, 1), 1);
  EXPECT_EQ(SizeOfTexture(1)->height, 28);
  EXPECT_EQ(DD_CreateTexture(u"Tuner", heightless.get(), 0, 0, 2), 0);
  EXPECT_EQ(DD_CreateTexture(u"Tuner", heightless.get(), 481, 0, 2), 0);
}

TEST_F(TextureSlots, EmptyTextMakesATextureThatDrawsNothing) {
  ASSERT_EQ(Create(u"", 9), 1);
  EXPECT_EQ(SizeOfTexture(9)->width, 0);
  auto buffer = test::ScreenBuffer(0);
  EXPECT_EQ(DD_DrawTexture(buffer.data(), {0, 0, 800, 480}, kPlaceRight, 9), 1);
  EXPECT_EQ(test::ChangedPixels(buffer, 0).pixels, 0);
}

TEST_F(TextureSlots, OverlongTextIsRefusedAndTheWidestTextureIsCut) {
  std::u16string unterminated(1100, u'W');
  unterminated.back() = 0;  // the terminator lies past the 1024 units read
  EXPECT_EQ(Create(unterminated.c_str(), 2), 0);
  const std::u16string longest(1024, u'W');
  ASSERT_EQ(Create(longest.c_str(), 2), 1);
  EXPECT_EQ(SizeOfTexture(2)->width, 4096);
}

TEST_F(TextureSlots, SlotsOutOfRangeFail) {
  auto buffer = test::ScreenBuffer(0);
  const std::function<int(int)> calls[] = {
      [&](int slot) { return Create(u"x", slot); },
      [&](int slot) { return DD_DrawTexture(buffer.data(), {0, 0, 100, 40}, kPlaceAtCorner, slot); },
      [](int slot) { return DD_ReleaseTexture(slot); },
  };
  for (const auto& call : calls) {
    for (int slot : {-1, kTextureSlots, 1 << 30}) EXPECT_EQ(call(slot), 0) << "slot " << slot;
  }
  EXPECT_FALSE(SizeOfTexture(-1));
  EXPECT_FALSE(TextureImage565(kTextureSlots));
}

// Drawn into a buffer the text blends over the buffer's own pixels; taken as an image of its own
// it stands on the texture background colour it was made with.
TEST_F(TextureSlots, EdgesBlendOverTheTargetAndTheImageOverTheBackgroundColour) {
  ASSERT_EQ(DD_CreateTexture(u"Radio", font_.get(), 28, 0x000000FF, 5), 1);  // red
  auto onBlue = test::ScreenBuffer(0x001F);
  DD_DrawTexture(onBlue.data(), {0, 0, 100, 40}, kPlaceAtCorner, 5);
  const bool mixed = std::any_of(onBlue.begin(), onBlue.end(), [](std::uint16_t p) {
    return (p >> 11) != 0 && (p >> 11) != 31 && (p & 0x1F) != 0 && (p & 0x1F) != 31;
  });
  EXPECT_TRUE(mixed) << "no edge pixel mixes the text colour with the buffer's";

  auto count = [](int slot, std::uint16_t colour) {
    const auto image = TextureImage565(slot);
    return image ? std::count(image->begin(), image->end(), colour) : -1;
  };
  EXPECT_GT(count(5, kDefaultTextureBgColor), 0);
  EXPECT_GT(count(5, 0xF800), 0);

  DD_SetTextureBgColor(0x07E0);
  EXPECT_EQ(count(5, 0x07E0), 0) << "a made texture keeps its background";
  ASSERT_EQ(DD_CreateTexture(u"Radio", font_.get(), 28, 0x000000FF, 6), 1);
  EXPECT_GT(count(6, 0x07E0), 0);
}

}  // namespace
}  // namespace pixbase
