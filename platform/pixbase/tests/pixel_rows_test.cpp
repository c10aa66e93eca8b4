/*
 * Checks the RGB565 row blenders against what the same blend gives one pixel at a time. Blend565
 * is first compared with the fixture's ChannelMix on random colours, and then serves as the
 * reference for the row functions. The generators have fixed seeds, so a failure repeats. Each row
 * call works in place on a copy of the target, which leaves the original for the expected values.
 */
#include "platform/pixbase/pixel_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/tests/pack_fixture.h"

namespace {

using namespace pixbase;

TEST(Blend565, MixesEachChannelAndKeepsTheEnds) {
  std::mt19937 random(3);
  for (int n = 0; n < 20000; ++n) {
    auto s = static_cast<uint16_t>(random()), d = static_cast<uint16_t>(random());
    // Weights run from 0 to 32 inclusive, so both ends occur: 0 leaves d, 32 gives s.
    int a = n % 33;
    ASSERT_EQ(Blend565(s, d, a), pixbase_test::ChannelMix(s, d, a)) << s << " " << d << " " << a;
  }
  EXPECT_EQ(Blend565(0xFFFF, 0x0000, 32), 0xFFFF);
  EXPECT_EQ(Blend565(0xFFFF, 0x1234, 0), 0x1234);
  EXPECT_EQ(Alpha8To32(0), 0u);
  EXPECT_EQ(Alpha8To32(255), 32u);
  EXPECT_EQ(Alpha8To32(128), 16u);
}

// Runs of every length up to a few vector widths, so that both the wide loop and the tail count.
TEST(PixelRows, EveryLengthGivesWhatEachPixelWould) {
  std::mt19937 random(4);
  for (size_t count = 0; count <= 35; ++count) {
    SCOPED_TRACE(count);
    // The extra 0xABCD pixel shows a write past the run, and keeps back() valid when count is 0.
    std::vector<uint16_t> colour(count), target(count + 1, 0xABCD);
    std::vector<uint8_t> alpha(count);
    for (size_t i = 0; i < count; ++i) {
      colour[i] = static_cast<uint16_t>(random());
      target[i] = static_cast<uint16_t>(random());
      // Two pixels in five are forced to clear and opaque, values that random bytes would seldom
      // give.
      alpha[i] = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : static_cast<uint8_t>(random());
    }
    std::vector<uint16_t> byAlpha = target, masked = target, uniform = target, dark = target;
    BlendRowByAlpha(byAlpha.data(), colour.data(), alpha.data(), count);
    CopyRowWhereOpaque(masked.data(), colour.data(), alpha.data(), count);
    BlendRowUniform(uniform.data(), colour.data(), 11, count);
    // A null colour row must blend as black, so the check below uses colour 0.
    BlendRowUniform(dark.data(), nullptr, 16, count);
    for (size_t i = 0; i < count; ++i) {
      EXPECT_EQ(byAlpha[i], Blend565(colour[i], target[i], Alpha8To32(alpha[i]))) << i;
      EXPECT_EQ(masked[i], alpha[i] != 0 ? colour[i] : target[i]) << i;
      EXPECT_EQ(uniform[i], Blend565(colour[i], target[i], 11)) << i;
      EXPECT_EQ(dark[i], Blend565(0, target[i], 16)) << i;
    }
    for (auto* row : {&byAlpha, &masked, &uniform, &dark}) EXPECT_EQ(row->back(), 0xABCD);  // nothing past the run
  }
}

// Runs of clear and of opaque pixels longer than a vector, between partial ones.
TEST(PixelRows, ClearAndOpaqueRunsBlendAsEachPixelWould) {
  std::mt19937 random(5);
  const std::size_t count = 64;
  std::vector<uint16_t> colour(count), target(count);
  std::vector<uint8_t> alpha(count);
  for (size_t i = 0; i < count; ++i) {
    colour[i] = static_cast<uint16_t>(random());
    target[i] = static_cast<uint16_t>(random());
    // The second opaque run covers 43 to 55, so it starts off any multiple of a vector's width.
    alpha[i] = i < 16 ? 0 : i < 40 ? 255 : i < 43 ? 128 : i < 56 ? 255 : 0;
  }
  std::vector<uint16_t> out = target;
  BlendRowByAlpha(out.data(), colour.data(), alpha.data(), count);
  for (size_t i = 0; i < count; ++i) EXPECT_EQ(out[i], Blend565(colour[i], target[i], Alpha8To32(alpha[i]))) << i;
}

}  // namespace
