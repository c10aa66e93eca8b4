// The records the simulator sends, and its table of ModeCode frames.
#include "sim/mcu/frame_record.h"

#include <gtest/gtest.h>

#include <set>

#include "sim/mcu/mode_frames.h"

namespace sim::mcu {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Byte 0 counts the bytes after itself, so its largest value, 255, limits a record to 256 bytes in
// all. An empty input and one of 256 bytes both give no record.
TEST(FrameRecordTest, ByteZeroIsTheLengthMinusOneFromOneToTwoHundredFiftyFiveBytesOn) {
  struct Case {
    Bytes fromModeCode;
    std::optional<std::uint8_t> byte0;  // none: no record
  } cases[] = {
      {{0x10}, 1},        {{0x20, 0x01, 0x02}, 3},          {Bytes(255, 0xA1), 255},
      {{}, std::nullopt}, {Bytes(256, 0xA1), std::nullopt},
  };
  for (const Case& c : cases) {
    const auto record = RecordFromModeCodeOn(c.fromModeCode);
    ASSERT_EQ(record.has_value(), c.byte0.has_value()) << c.fromModeCode.size();
    if (!record) continue;
    EXPECT_EQ((*record)[0], *c.byte0);
    EXPECT_EQ(record->size(), (*record)[0] + 1u);
    EXPECT_EQ(Bytes(record->begin() + 1, record->end()), c.fromModeCode);
  }
  EXPECT_EQ(BuildRecord(0xA0, Bytes{0x00, 0x08}), (Bytes{3, 0xA0, 0x00, 0x08}));
  // The ModeCode is passed apart here and takes one of the 255 places, so 254 further bytes are
  // the most that fit.
  EXPECT_EQ(BuildRecord(0xA0, Bytes(254, 0)).value().size(), 256u);
  EXPECT_FALSE(BuildRecord(0xA0, Bytes(255, 0)));
}

// Byte 0 is not always a length here: without a choice it is 1, which does match the two bytes,
// but a chosen value such as 0x5A replaces it.
TEST(FrameRecordTest, TheBootRecordHasNoModeCodeAndAChosenByteZero) {
  EXPECT_EQ(BootRecord(std::nullopt), (Bytes{0x01, 0x00}));
  EXPECT_EQ(BootRecord(kUpgradeRequest), (Bytes{0x5A, 0x00}));
  EXPECT_EQ(BootRecord(0x59), (Bytes{0x59, 0x00}));
}

TEST(ModeFramesTest, TheMainMenuCarriesTheClockAndTheLaunchersBytes) {
  const Bytes frame = FrameForMode(kMainMenuMode);
  ASSERT_EQ(frame.size(), 36u) << "Setting reads its status bytes up to byte 35";
  EXPECT_EQ(frame[0], 35);
  EXPECT_EQ(frame[1], 0x10);
  // The year is sent high byte first: 0x07 and 0xE8 give 7 * 256 + 232 = 2024.
  EXPECT_EQ(frame[2] * 256 + frame[3], 2024) << "year";
  EXPECT_EQ(frame[4], 1);
  EXPECT_EQ(frame[5], 1);
  // Byte 7 shares its bits between the hour and the display form, so each is masked out before it
  // is compared.
  EXPECT_EQ(frame[7] & 0x1F, 12) << "hour";
  EXPECT_EQ(frame[7] & 0x40, 0x40) << "24-hour display";
  EXPECT_EQ(frame[0x1B] & 0x0F, 3) << "display level";
  EXPECT_EQ(frame[0x1B] & 0x10, 0) << "no indicator on the main menu";
}

// These screens need the full 36 bytes although they have no model, because a shorter record would
// end before the common bytes Tuner reads.
TEST(ModeFramesTest, TunersScreensWithoutAModelOfTheirOwnShowNoSourceBanner) {
  for (const std::uint8_t mode : {0x12, 0x1A, 0x21}) {
    SCOPED_TRACE(mode);
    const Bytes frame = FrameForMode(mode);
    ASSERT_EQ(frame.size(), 36u) << "Tuner reads the common bytes up to byte 35";
    EXPECT_EQ(frame[0], 35);
    EXPECT_EQ(frame[1], mode);
    EXPECT_EQ(frame[22], 0xFF) << "a 0 would show the banner of source 0";
  }
}

// The lookup gives null, yet a frame can still be built: length 1 and the ModeCode, with no
// further bytes.
TEST(ModeFramesTest, AModeCodeWithoutAnEntryIsItsModeCodeAlone) {
  EXPECT_EQ(FindModeFrame(0x20), nullptr);
  EXPECT_EQ(FrameForMode(0x20), (Bytes{0x01, 0x20}));
  EXPECT_EQ(FrameForMode(0xFE), (Bytes{0x01, 0xFE}));
}

TEST(ModeFramesTest, EveryEntryIsOneModeCodeWithItsFieldsInsideItsRecord) {
  std::set<std::uint8_t> seen;
  // The counter is wider than a byte because a std::uint8_t would wrap from 0xFF to 0 and the loop
  // would never end.
  for (unsigned code = 0; code <= 0xFF; ++code) {
    const ModeFrame* frame = FindModeFrame(static_cast<std::uint8_t>(code));
    if (!frame) continue;
    EXPECT_EQ(frame->modeCode, code);
    EXPECT_TRUE(seen.insert(frame->modeCode).second);
    EXPECT_GE(frame->length, 2u);
    std::set<std::uint8_t> offsets;
    for (const FrameField& field : frame->fields) {
      EXPECT_GE(field.offset, 2u) << field.name << ": bytes 0 and 1 are the length and the ModeCode";
      EXPECT_LT(field.offset, frame->length) << field.name;
      // A second field at the same offset would overwrite the first in the record, so each offset
      // may occur once in an entry.
      EXPECT_TRUE(offsets.insert(field.offset).second) << field.name << " set twice";
    }
  }
}

}  // namespace
}  // namespace sim::mcu
