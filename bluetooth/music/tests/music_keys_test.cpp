// The music view's keys, touched at their places on the sample skin, and when they exist.
#include <set>

#include "bluetooth/tests/touch_fixture.h"
#include "bluetooth/touch/button_hit.h"

namespace bluetooth::testing {
namespace {

// Starts each test on a linked player with byte 21 at 1, without which key 17 would not exist.
class MusicKeysTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    Bt().MainView = MusicView;
    Bt().MusicLinkState = 1;
    Bt().Status.McuBytes[21] = 1;
  }
  // Asks the hit test what lies at the centre of a skin entry, without pressing it; 0 means no
  // key.
  static std::uint32_t IdAt(std::size_t entry) {
    const PenPoint at = Centre(Music(entry));
    return ButtonAt(at.x, at.y, HitPass::PenDown);
  }
};

TEST_F(MusicKeysTest, KeysSendTheirCommandsAndLines) {
  // Entries 1 to 9 are ids 9 to 17, tapped in order. The three acknowledgements therefore stand
  // between the pairs of keys 13 and 17, and belong to the three lines.
  for (std::size_t entry = 1; entry <= 9; ++entry) Tap(Music(entry));
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0x0D}, {0x08, 0x0C}, {0x08, 0x09}, {0x08, 0x0A}, {0x08, 0x13},
                                               ACK, ACK, ACK, {0x08, 0x17}}));
  EXPECT_EQ(NewLines(), (std::vector<std::string>{"mb", "mp", "mf"}));
}

TEST_F(MusicKeysTest, PlayAndPauseAlternateWithUserPaused) {
  // The play state stays at 1 throughout, so the alternation rests on UserPaused alone: "mu" sets
  // it and the next "mp" clears it.
  Bt().MusicPlayState = 1;
  const std::vector<std::string> lines = {"mu", "mp", "mu"};
  for (const std::string& line : lines) {
    Tap(Music(7));
    EXPECT_EQ(NewLines(), std::vector<std::string>{line});
    EXPECT_EQ(Bt().UserPaused, line == "mu" ? 1u : 0u);
  }
}

TEST_F(MusicKeysTest, RepeatAndShuffleNeedStatusBitFourAndVersion103) {
  // The two failing cases each break one condition: version 102 has the bit, version 110 lacks it.
  const struct {
    std::uint8_t status;
    std::uint32_t version;
    bool keys;
  } cases[] = {{0x10, 103, true}, {0x10, 102, false}, {0x00, 110, false}};
  for (const auto& c : cases) {
    Bt().Music.StatusByte = c.status;
    Bt().Music.ProfileVersion = c.version;
    EXPECT_EQ(IdAt(10), c.keys ? 21u : 0u) << int(c.status) << " " << c.version;
    EXPECT_EQ(IdAt(11), c.keys ? 22u : 0u);
  }
  Bt().Music.StatusByte = 0x10;
  Bt().Music.ProfileVersion = 104;
  const struct {
    std::size_t entry;
    std::uint8_t mode;
    std::string line;
  } presses[] = {{10, 0, "mr22"}, {10, 1, "mr23"}, {10, 2, "mr21"}, {11, 0, "mr32"}, {11, 1, "mr31"}};
  for (const auto& p : presses) {
    // Both modes take the same value, as each key reads only its own.
    Bt().Music.RepeatMode = p.mode;
    Bt().Music.ShuffleMode = p.mode;
    Tap(Music(p.entry));
    EXPECT_EQ(NewLines(), std::vector<std::string>{p.line});
    EXPECT_EQ(Bt().Music.MusicModeKey, p.entry == 10 ? 1u : 2u);
  }
}

TEST_F(MusicKeysTest, KeysFourteenToSeventeenAreGoneWhileIdleWithFlagBit31) {
  Bt().Pages.MusicIdle = 1;
  EXPECT_EQ(IdAt(6), 14u) << "without the flag bit the keys stay";
  // Idle alone hides nothing; the option bit completes the condition.
  Bt().Config.FlagWord |= 0x80000000u;
  for (std::size_t entry = 6; entry <= 9; ++entry) EXPECT_EQ(IdAt(entry), 0u) << entry;
  // Entry 5 is the last one before the hidden range and must still answer.
  EXPECT_EQ(IdAt(5), 13u);
  Bt().Pages.MusicIdle = 0;
  EXPECT_EQ(IdAt(9), 17u);
  // With the idle state cleared again, only byte 21 can remove the key here.
  Bt().Status.McuBytes[21] = 0;
  EXPECT_EQ(IdAt(9), 0u) << "key 17 needs byte 21 at 1";
}

}  // namespace
}  // namespace bluetooth::testing
