/*
 * Compares blended pixels with the fixture's ChannelMix, and with the untouched target or the
 * source at the ends of the alpha range. Alpha counts in 32nds: 0 keeps the target and 32 replaces
 * it. The blend writes in place, so the tests work on copies of kTargets.
 */
#include "platform/pixbase/alpha_blend.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/tests/pack_fixture.h"

namespace {

using pixbase_test::ChannelMix;

// Pairs that reach every channel's extremes and carries between channels.
const std::vector<uint16_t> kSources = {0xFFFF, 0x0000, 0xF800, 0x07E0, 0x001F, 0x8410, 0x1234, 0xFFFE};
const std::vector<uint16_t> kTargets = {0x0000, 0xFFFF, 0x07FF, 0xF81F, 0xFFE0, 0x7BEF, 0xABCD, 0x0001};

TEST(AlphaBlend, FadeStepsMixEachChannel) {
  for (int alpha : {11, 18, 25, 32}) {
    SCOPED_TRACE(alpha);
    std::vector<uint16_t> target = kTargets;
    // Four by two takes in all eight pairs and carries the blend across the end of a row.
    EXPECT_EQ(SW_Mem_AlphaBlend(target.data(), kSources.data(), 4, 2, alpha, 0), 1);
    for (size_t i = 0; i < target.size(); ++i) EXPECT_EQ(target[i], ChannelMix(kSources[i], kTargets[i], alpha)) << i;
  }
}

TEST(AlphaBlend, TheLastFadeStepShowsTheNewScreenExactly) {
  std::vector<uint16_t> target(pixbase::kScreenPixels, 0x1111);
  std::vector<uint16_t> source(pixbase::kScreenPixels);
  // Spreads the colours, so that neighbouring pixels differ: pixel 0 is 0 and pixel 1 is 28403.
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
  SW_Mem_AlphaBlend(target.data(), source.data(), pixbase::kScreenWidth, pixbase::kScreenHeight, 32, 0);
  EXPECT_EQ(target, source);
}

TEST(AlphaBlend, WithoutSourceItDarkens) {
  std::vector<uint16_t> target = kTargets;
  EXPECT_EQ(SW_Mem_AlphaBlend(target.data(), nullptr, 8, 1, 16, 0), 1);
  // A null source counts as black: at 16 of 32 a channel of 31 becomes 15 and one of 63 becomes
  // 31, hence 0x7BEF for white.
  for (size_t i = 0; i < target.size(); ++i) EXPECT_EQ(target[i], ChannelMix(0, kTargets[i], 16)) << i;
  EXPECT_EQ(target[1], 0x7BEF);  // white at half is mid grey
}

TEST(AlphaBlend, AlphaIsClampedAndBadSizesDoNothing) {
  std::vector<uint16_t> target = kTargets;
  SW_Mem_AlphaBlend(target.data(), kSources.data(), 8, 1, -5, 0);
  // -5 acts as 0, and 99 below acts as 32.
  EXPECT_EQ(target, kTargets);
  SW_Mem_AlphaBlend(target.data(), kSources.data(), 8, 1, 99, 0);
  EXPECT_EQ(target, kSources);

  target = kTargets;
  EXPECT_EQ(SW_Mem_AlphaBlend(target.data(), kSources.data(), 0, 1, 16, 0), 0);
  EXPECT_EQ(SW_Mem_AlphaBlend(target.data(), kSources.data(), 8, -1, 16, 0), 0);
  EXPECT_EQ(SW_Mem_AlphaBlend(nullptr, kSources.data(), 8, 1, 16, 0), 0);
  // More pixels than a screen: refused rather than run past a screen-sized buffer.
  EXPECT_EQ(SW_Mem_AlphaBlend(target.data(), kSources.data(), pixbase::kScreenWidth + 1, pixbase::kScreenHeight, 16, 0), 0);
  EXPECT_EQ(target, kTargets);
}

}  // namespace
