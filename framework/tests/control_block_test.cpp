// A program's take of its command from the ControlBlock and the AppCommandBlock, and the launcher's
// writes of a mailbox.
#include "framework/control_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Each test gets its own fixture and so a zeroed map, but the cases looped over within one test
// share it and must set the head again.
class MailboxTest : public ::testing::Test {
 protected:
  std::unique_ptr<CommMapFile> map = std::make_unique<CommMapFile>();

  void SetHead(SystemConfig& mailbox, ControlBlock head) {
    std::memcpy(&mailbox, &head, sizeof head);  // as the launcher of another process left it
  }
  // Fills the whole image, head included, with bytes rising by 7 and wrapping at 256: seed 0x11
  // gives 0x11, 0x18, 0x1F, and byte 35 wraps to 0x06. Neighbouring bytes differ, so a shifted or
  // shortened copy shows, and two different seeds give images that differ in each byte.
  static SystemConfig NumberedImage(std::uint8_t seed) {
    SystemConfig image;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&image);
    for (std::size_t i = 0; i < sizeof image; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return image;
  }
  // Skips the two 32-bit words of the head, which posting and publishing treat separately from the
  // rest.
  static bool SameAfterHead(const SystemConfig& a, const SystemConfig& b) {
    return std::memcmp(reinterpret_cast<const std::uint8_t*>(&a) + 8, reinterpret_cast<const std::uint8_t*>(&b) + 8,
                       sizeof a - 8) == 0;
  }
};

struct TakeCase {
  const char* name;
  ControlBlock head;
  // The program that reads the mailbox; the command is meant for it only if this equals the number
  // in bits 8 to 15 of the command word.
  ProgramIndex self;
  int taken;              // what the take returns
  std::uint32_t kindAfter;  // the kind word left in the mailbox
};

// Both mailboxes follow one rule: a pending command is taken, and its bit cleared, only by the
// program whose ProgramIndex its command word carries.
const TakeCase kControlCases[] = {
    {"hide for Tuner, read by Tuner", {3, 0xFFA50200}, PROGRAM_TUNER, 1, 2},
    {"hide for Tuner, read by Setting", {3, 0xFFA50200}, PROGRAM_SETTING, 0, 3},
    {"hide for Demo, read by Demo", {3, 0xFFA50600}, PROGRAM_DEMO, 1, 2},
    {"show Tuner 0x20, read by Tuner", {0x73, 0x220}, PROGRAM_TUNER, 1, 0x72},
    {"show Setting 0x10, read by BlueTooth", {0x73, 0x110}, PROGRAM_BLUETOOTH, 0, 0x73},
    {"show Movix 0xE4, read by Movix", {0x73, 0x4E4}, PROGRAM_MOVIX, 1, 0x72},
    {"show already taken", {0x72, 0x220}, PROGRAM_TUNER, 0, 0x72},
    {"hide already taken", {2, 0xFFA50200}, PROGRAM_TUNER, 0, 2},
    {"nothing", {0, 0}, PROGRAM_TUNER, 0, 0},
    {"only bit 0 is cleared", {0xFFFFFFFF, 0xFFA50300}, PROGRAM_BLUETOOTH, 1, 0xFFFFFFFE},
};

// The words differ from hides and shows, but the program number sits in the same place: 0xFFA70401
// carries 4, so BlueTooth, 3, gets 0 and the kind word stays 3 for Movix.
const TakeCase kAppCommandCases[] = {
    {"BlueTooth source command, read by BlueTooth", {3, 0xFFA60300}, PROGRAM_BLUETOOTH, 1, 2},
    {"BlueTooth refresh, read by Movix", {3, 0xFFA90300}, PROGRAM_MOVIX, 0, 3},
    {"Movix stop, read by Movix", {3, 0xFFA60400}, PROGRAM_MOVIX, 1, 2},
    {"Movix channel 1, read by BlueTooth", {3, 0xFFA70401}, PROGRAM_BLUETOOTH, 0, 3},
    {"Movix video request, read by Movix", {3, 0xFFA80401}, PROGRAM_MOVIX, 1, 2},
};

TEST_F(MailboxTest, ControlBlockIsTakenOnlyByTheProgramItAddresses) {
  for (const TakeCase& c : kControlCases) {
    SetHead(map->PublishedConfig, c.head);
    // A filler found in no head of the table, so the checks of a taken command pass only if the
    // take really wrote its output.
    ControlBlock taken{0xEE, 0xEE};
    EXPECT_EQ(TakeControlBlock(*map, c.self, &taken), c.taken) << c.name;
    EXPECT_EQ(map->PublishedConfig.Head.KindWord, c.kindAfter) << c.name;
    // The command word stays in the mailbox after a take; a cleared bit 0 of the kind word is the
    // only sign that it was taken.
    EXPECT_EQ(map->PublishedConfig.Head.CommandWord, c.head.CommandWord) << c.name;
    if (c.taken) {
      // The caller receives the kind word with its pending bit still set: 0x73 here, while the
      // mailbox already holds 0x72.
      EXPECT_EQ(taken.KindWord, c.head.KindWord) << c.name << ": the head as it was before";
      EXPECT_EQ(taken.CommandWord, c.head.CommandWord) << c.name;
    }
  }
}

TEST_F(MailboxTest, AppCommandBlockIsTakenOnlyByTheProgramItAddresses) {
  for (const TakeCase& c : kAppCommandCases) {
    SetHead(map->AppCommandConfig, c.head);
    // A pending hide for the same program waits in the ControlBlock, so a take that looked in the
    // wrong mailbox would clear its bit and turn 3 into 2.
    SetHead(map->PublishedConfig, {3, HideCommand(c.self)});
    // A null output is allowed: the command is still taken and just its head is not handed back.
    EXPECT_EQ(TakeAppCommandBlock(*map, c.self, nullptr), c.taken) << c.name;
    EXPECT_EQ(map->AppCommandConfig.Head.KindWord, c.kindAfter) << c.name;
    EXPECT_EQ(map->PublishedConfig.Head.KindWord, 3u) << c.name << ": the ControlBlock is another mailbox";
  }
}

// The first take turns kind 3 into 2, and the second stops at the clear bit, although the command
// word still names Movix. This keeps a command from being carried out twice by a polling program.
TEST_F(MailboxTest, SecondTakeOfOneCommandFindsNothing) {
  SetHead(map->PublishedConfig, {3, 0xFFA50400});
  EXPECT_EQ(TakeControlBlock(*map, PROGRAM_MOVIX, nullptr), 1);
  EXPECT_EQ(TakeControlBlock(*map, PROGRAM_MOVIX, nullptr), 0);
  EXPECT_EQ(map->PublishedConfig.Head.KindWord, 2u);
}

TEST_F(MailboxTest, PostWritesTheWholeImageWithTheGivenHead) {
  const SystemConfig image = NumberedImage(0x11);
  // The image brings head bytes of its own (11 18 1F 26 and so on); the given head must replace
  // them.
  PostMailbox(map->PublishedConfig, image, {3, 0xFFA50100});
  EXPECT_EQ(ReadMailboxHead(map->PublishedConfig).KindWord, 3u);
  EXPECT_EQ(ReadMailboxHead(map->PublishedConfig).CommandWord, 0xFFA50100u);
  EXPECT_TRUE(SameAfterHead(map->PublishedConfig, image));
  EXPECT_EQ(map->AppCommandConfig.Head.KindWord, 0u) << "the other mailbox is left alone";
}

// Publishing renews the settings under a command without touching it: a pending one is not lost,
// and a taken one does not become pending again. The head inside the image is ignored.
TEST_F(MailboxTest, PublishKeepsTheHeadWhetherPendingOrTaken) {
  for (const ControlBlock head : {ControlBlock{3, 0xFFA50200}, ControlBlock{2, 0xFFA50200}, ControlBlock{0x72, 0x110}}) {
    SetHead(map->PublishedConfig, head);
    // The seed changes with each head (3, 2, 0x72), so bytes left from the previous round cannot
    // pass for a new copy.
    const SystemConfig image = NumberedImage(static_cast<std::uint8_t>(head.KindWord));
    PublishMailboxImage(map->PublishedConfig, image);
    EXPECT_EQ(map->PublishedConfig.Head.KindWord, head.KindWord);
    EXPECT_EQ(map->PublishedConfig.Head.CommandWord, head.CommandWord);
    EXPECT_TRUE(SameAfterHead(map->PublishedConfig, image));
  }
}

TEST_F(MailboxTest, ProgramsCopyTheirShareOfThePublishedConfig) {
  PostMailbox(map->PublishedConfig, NumberedImage(0x40), {0x73, 0x220});
  // Starts from another seed than the published image, so bytes that were copied and bytes that
  // were left alone can be told apart.
  SystemConfig copy = NumberedImage(0x99);
  const SystemConfig before = copy;
  CopyPublishedConfig(*map, copy, SYSTEM_CONFIG_PROGRAM_COPY_BYTES);
  // Compared from byte 0: the head is copied along with the settings.
  EXPECT_EQ(std::memcmp(&copy, &map->PublishedConfig, SYSTEM_CONFIG_PROGRAM_COPY_BYTES), 0);
  EXPECT_EQ(std::memcmp(copy.SuiteVersionTag, before.SuiteVersionTag, sizeof copy.SuiteVersionTag), 0)
      << "the 64 bytes past 420 are Setting's alone";
  // A count larger than the image is cut to its size; otherwise the copy would run past the end of
  // both images.
  CopyPublishedConfig(*map, copy, 10000);
  EXPECT_EQ(std::memcmp(&copy, &map->PublishedConfig, sizeof copy), 0) << "at most the whole image";
}

}  // namespace
