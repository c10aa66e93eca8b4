// The show's pace on the test's clock: which picture is on the screen and for how long, through a
// whole pass and into the next.
#include <set>

#include "demo/show_timing.h"
#include "demo/tests/demo_fixture.h"

namespace demo_testing {
namespace {

// The pictures that stay longer than the paint period, and how long: 3000 ms for picture 0 after a
// show (1600 ms on later passes), the pictures before each listed pause, everything else 20 ms.
const std::set<std::uint32_t> kLongPictures = {4,   17,  24,  31,  40,  57,  74,  80,  88,  99,  108,
                                               115, 152, 161, 188, 203, 204, 210, 230, 231, 236, 242,
                                               249, 256, 265, 275, 280, 300, 317, 340, 362};
const std::set<std::uint32_t> kShortPictures = {10,  20,  75,  85,  90,  100, 116, 136, 162, 163, 167,
                                                168, 182, 183, 189, 211, 237, 243, 266, 281, 285, 301};

std::uint32_t ExpectedStay(std::uint32_t picture, bool afterShow) {
  if (picture == 0) return afterShow ? 3000 : 1600;
  if (kLongPictures.contains(picture)) return 1600;
  if (kShortPictures.contains(picture)) return 800;
  return 20;
}

// One pass: 0-224, 214-295 (214-224 a second time), 291-367 (291-295 a second time).
std::vector<std::uint32_t> OnePass() {
  std::vector<std::uint32_t> order;
  for (std::uint32_t p = 0; p <= 224; ++p) order.push_back(p);
  for (std::uint32_t p = 214; p <= 295; ++p) order.push_back(p);
  for (std::uint32_t p = 291; p <= 367; ++p) order.push_back(p);
  return order;
}

using DemoShowPaceTest = DemoTest;

TEST_F(DemoShowPaceTest, OnePassShowsEveryPictureInOrderForItsTimeThenWrapsToPictureZero) {
  StartAndShow();
  std::vector<std::uint32_t> order = OnePass();
  ASSERT_EQ(order.size(), 225u + 82u + 77u);
  order.push_back(0);  // the next pass
  order.push_back(1);
  std::map<std::uint32_t, int> timesShown;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::uint32_t picture = order[i];
    const std::uint32_t stay = ExpectedStay(picture, i == 0);
    ASSERT_TRUE(Idle()) << "picture " << picture << " (step " << i << ") was not painted when due";
    ASSERT_EQ(PictureOnScreen(), std::optional<int>(static_cast<int>(picture))) << "step " << i;
    if (i < order.size() - 2) ++timesShown[picture];
    kernel::AdvanceClock(stay - 1);
    ASSERT_FALSE(Idle()) << "picture " << picture << " (step " << i << ") left before its " << stay << " ms";
    kernel::AdvanceClock(1);
    if (i == order.size() - 3) {
      EXPECT_EQ(demo::Demo().ShowFrame, 368u) << "after picture 367";
      EXPECT_EQ(demo::Demo().ShowLoopPass, 2u);
    }
  }
  EXPECT_EQ(demo::Demo().ShowLoopPass, 0u) << "the wrap starts the passes again";
  for (std::uint32_t p = 0; p < 368; ++p) {
    const int expected = (p >= 214 && p <= 224) || (p >= 291 && p <= 295) ? 2 : 1;
    EXPECT_EQ(timesShown[p], expected) << "picture " << p;
  }
}

// The pace table itself at the places where the show turns.
TEST(DemoShowStep, TheRepeatedPassagesJumpOncePerPassAndTheFirstHoldIsTakenOnce) {
  struct Case {
    std::uint32_t n, pass;
    bool hold;
    demo::ShowStep expected;
  };
  const Case cases[] = {
      {1, 0, true, {1, 0, 3000, true}},    {1, 0, false, {1, 0, 1600, false}}, {225, 0, false, {214, 1, 20, false}},
      {225, 1, false, {225, 1, 20, false}}, {296, 1, false, {291, 2, 20, false}}, {296, 2, false, {296, 2, 20, false}},
      {296, 0, false, {296, 0, 20, false}}, {212, 1, false, {212, 1, 800, false}}, {368, 2, false, {368, 2, 20, false}},
  };
  for (const Case& c : cases) {
    const demo::ShowStep step = demo::StepAfterPicture(c.n, c.pass, c.hold);
    EXPECT_EQ(step.NextFrame, c.expected.NextFrame) << c.n << "/" << c.pass;
    EXPECT_EQ(step.LoopPass, c.expected.LoopPass) << c.n << "/" << c.pass;
    EXPECT_EQ(step.PauseMs, c.expected.PauseMs) << c.n << "/" << c.pass;
    EXPECT_EQ(step.FirstHoldUsed, c.expected.FirstHoldUsed) << c.n << "/" << c.pass;
  }
}

}  // namespace
}  // namespace demo_testing
