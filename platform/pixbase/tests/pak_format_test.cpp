/*
 * Checks the pack index as bytes: encoding and decoding give back the same entries, and damaged
 * bytes are refused with a reason. A small valid index of two images is the start for both; the
 * damage cases each alter a fresh copy of its bytes, or lower the data limit, and decode the
 * result. The size calculation for image data is checked by itself, up to the largest dimensions.
 */
#include "platform/pixbase/pak_format.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/pixbase/tests/pack_fixture.h"

namespace {

using namespace pixbase;

// The images fill the data exactly: 800 * 480 * 2 = 768000 bytes, then 10 * 20 * 3 = 600 with the
// alpha plane. Moving the second by even 4 bytes therefore runs past the end.
PakIndex TwoImages() {
  PakIndex index;
  index.entries = {{"bg_2", 0, 800, 480, PixelFormat::Rgb565}, {"Wave_01A", 768000, 10, 20, PixelFormat::Rgb565A8}};
  index.dataLength = 768000 + 600;
  return index;
}

TEST(PakFormat, EncodedIndexDecodesToTheSame) {
  PakIndex index = TwoImages();
  auto bytes = EncodePakIndex(index);
  EXPECT_EQ(bytes.size(), kPakHeaderSize + 2 * kPakEntrySize);
  auto decoded = DecodePakIndex(bytes, index.dataLength);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->dataLength, index.dataLength);
  ASSERT_EQ(decoded->entries.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(decoded->entries[i].name, index.entries[i].name);
    EXPECT_EQ(decoded->entries[i].offset, index.entries[i].offset);
    EXPECT_EQ(decoded->entries[i].width, index.entries[i].width);
    EXPECT_EQ(decoded->entries[i].height, index.entries[i].height);
    EXPECT_EQ(decoded->entries[i].format, index.entries[i].format);
  }
  EXPECT_TRUE(DecodePakIndex(EncodePakIndex(PakIndex{}), 0).has_value());  // no images at all
}

using Bytes = std::vector<unsigned char>;
// Overwrites four bytes, lowest first, and does not grow the buffer: at + 3 must lie inside it.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
constexpr size_t kEntry1 = kPakHeaderSize + kPakEntrySize;  // the second entry

struct DamageCase {
  const char* name;
  std::function<void(Bytes&)> damage;
  // 1048576 bytes, more than the 768600 the index needs, so the limit refuses nothing unless a
  // case lowers it.
  size_t dataLimit = 1 << 20;
};

TEST(PakFormat, DamagedIndexesAreRefused) {
  const DamageCase cases[] = {
      {"empty file", [](Bytes& b) { b.clear(); }},
      {"shorter than a header", [](Bytes& b) { b.resize(kPakHeaderSize - 1); }},
      {"bad magic", [](Bytes& b) { b[0] = 'Q'; }},
      {"unknown version", [](Bytes& b) { b[4] = 2; }},
      {"unknown entry size", [](Bytes& b) { b[6] = 81; }},
      {"cut inside an entry", [](Bytes& b) { b.resize(b.size() - 1); }},
      {"a byte too many", [](Bytes& b) { b.push_back(0); }},
      {"count larger than the entries", [](Bytes& b) { Put32(b, 8, 3); }},
      {"count beyond any file", [](Bytes& b) { Put32(b, 8, 0xFFFFFFFF); }},
      {"name without its ending zero", [](Bytes& b) { std::fill_n(b.begin() + kEntry1, kPakNameField, 'x'); }},
      {"empty name", [](Bytes& b) { b[kEntry1] = 0; }},
      {"same name in another case", [](Bytes& b) { std::memcpy(&b[kEntry1], "BG_2\0", 5); }},
      {"no width", [](Bytes& b) { b[kEntry1 + 68] = 0; b[kEntry1 + 69] = 0; }},
      {"unknown pixel format", [](Bytes& b) { b[kEntry1 + 72] = 7; }},
      {"odd offset", [](Bytes& b) { Put32(b, kEntry1 + 64, 768001); }},
      {"image past the image data", [](Bytes& b) { Put32(b, kEntry1 + 64, 768004); }},
      {"offset that wraps around", [](Bytes& b) { Put32(b, kEntry1 + 64, 0xFFFFFFFE); }},
      {"image data larger than the region", [](Bytes&) {}, 768000 + 599},
  };
  const Bytes valid = EncodePakIndex(TwoImages());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy each time, so no damage carries over into the next case.
    Bytes bytes = valid;
    c.damage(bytes);
    std::string fault;
    EXPECT_FALSE(DecodePakIndex(bytes, c.dataLimit, &fault).has_value());
    EXPECT_FALSE(fault.empty());
  }
}

TEST(PakFormat, ImageDataBytesCountTheAlphaPlane) {
  EXPECT_EQ(ImageDataBytes(PixelFormat::Rgb565, 800, 480), 768000u);
  EXPECT_EQ(ImageDataBytes(PixelFormat::Rgb565A8, 800, 480), 1152000u);
  // The result, 12884508675, does not fit in 32 bits, so the calculation has to be done in size_t
  // throughout.
  EXPECT_EQ(ImageDataBytes(PixelFormat::Rgb565A8, 65535, 65535), size_t(65535) * 65535 * 3);
}

}  // namespace
