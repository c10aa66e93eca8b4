// Packs written by the pack writer, loaded, decompressed and drawn as the launcher and the programs
// do it: the index with Mem_ImageResLoad, the colour pack with lzip.dll's DeCompress into the image
// map, the images with DD_DrawUiObject.
#include <algorithm>
#include <random>
#include <set>

#include "platform/lzip/lzip_format.h"
#include "platform/lzip/tests/lzip_dll.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen_size.h"
#include "skin/drawn_images.h"
#include "skin/pack_layout.h"
#include "skin/pack_writer.h"
#include "skin/tests/skin_fixture.h"

namespace {

using skin::Rgba;

constexpr size_t kRegion = pixbase::kSlotRegionBytes[0];
constexpr size_t kGuardBytes = 4096;
constexpr unsigned char kGuard = 0xA5;

const Rgba kColours[6] = {{200, 30, 30}, {230, 150, 20}, {40, 180, 60}, {40, 90, 220}, {140, 50, 200}, {230, 210, 40}};
const char* const kColourFiles[6] = {"Setting_Red.dat",    "Setting_amber.dat",  "Setting_green.dat",
                                     "Setting_blue.dat",   "Setting_purple.dat", "Setting_Yellow.dat"};

skin::ImageSet BaseSkin() {
  return {skin::Backdrop("bg_home", 800, 480, {10, 20, 40}, {0, 0, 0}, 7),
          skin::RoundedPanel("BUTTON_ok", 120, 48, 12, {90, 90, 90}), skin::RingIcon("icon_clock", 31, 4, {255, 255, 255})};
}

// An image map region of the program skin's size followed by guard bytes.
struct GuardedMap {
  GuardedMap() : bytes(kRegion + kGuardBytes, 0) { std::fill(bytes.begin() + kRegion, bytes.end(), kGuard); }
  bool GuardIntact() const { return std::all_of(bytes.begin() + kRegion, bytes.end(), [](auto b) { return b == kGuard; }); }
  unsigned char* data() { return bytes.data(); }
  std::vector<unsigned char> bytes;
};

class ColourPackTest : public skin_test::SkinFolderTest {
 public:
  void SetUp() override {
    SkinFolderTest::SetUp();
    ASSERT_TRUE(dll.Loaded()) << LZIP_DLL_PATH;
  }

  // Writes Setting_Red.pak and the six colour packs of BaseSkin tinted.
  void WriteSixColours() {
    skin::PackJob job;
    job.pakPath = SkinHostPath("Setting_Red.pak");
    for (int c = 0; c < 6; ++c) {
      skin::ImageSet images;
      for (const auto& image : BaseSkin()) images.push_back(skin::Tinted(image, kColours[c]));
      job.colours.push_back({SkinHostPath(kColourFiles[c]), images});
    }
    std::string fault;
    ASSERT_TRUE(skin::WritePack(job, &fault)) << fault;
    colours_ = job.colours;
  }

  // The launcher's decompression: the stated length is checked against the region first.
  int Decompress(const std::vector<unsigned char>& stream, GuardedMap& map, uint32_t& length) {
    auto stated = lzip::StatedOutputLength(stream.data(), stream.size());
    if (!stated || *stated > kRegion) return 0;
    length = 0;
    return dll.DeCompress(stream.data(), static_cast<uint32_t>(stream.size()), map.data(), &length);
  }

  LzipDll dll;
  std::vector<skin::ColourPack> colours_;
};

TEST_F(ColourPackTest, WrittenPackLoadsDecompressesAndDraws) {
  WriteSixColours();
  GuardedMap map;
  ASSERT_EQ(Mem_ImageResLoad(SkinUnitPath("Setting_Red.pak").c_str(), 0, map.data()), 1);
  int width = 0, height = 0;
  EXPECT_EQ(Mem_GetUiObjectInfo(u"BUTTON_ok", &width, &height, 0), 1);  // before any image data
  EXPECT_EQ(width, 120);
  EXPECT_EQ(height, 48);

  for (int c : {0, 3}) {  // one colour, then the launcher replaces it by another
    SCOPED_TRACE(kColourFiles[c]);
    auto stream = ReadFile(SkinHostPath(kColourFiles[c]));
    uint32_t length = 0;
    ASSERT_NE(Decompress(stream, map, length), 0);
    EXPECT_TRUE(map.GuardIntact());

    const skin::SourceImage& button = colours_[c].images[1];
    std::vector<uint16_t> buffer(pixbase::kScreenPixels, 0);
    EXPECT_EQ(DD_DrawUiObject(buffer.data(), 0, u"BUTTON_ok", 100, 200, 0x200), 1);
    const Rgba inside = button.At(60, 24);
    EXPECT_EQ(buffer[size_t(224) * pixbase::kScreenWidth + 160], pixbase::Rgb565(inside.r, inside.g, inside.b));
    EXPECT_EQ(buffer[size_t(200) * pixbase::kScreenWidth + 100], 0);  // the rounded corner is transparent
    const Rgba pixel = colours_[c].images[0].At(5, 6);
    EXPECT_EQ(DD_GetUiObjectPixel(u"bg_home", 5, 6), pixbase::Rgb565(pixel.r, pixel.g, pixel.b));
  }
}

TEST_F(ColourPackTest, SixColoursShareOneLayout) {
  WriteSixColours();
  std::vector<const skin::ImageSet*> sets;
  for (const auto& colour : colours_) sets.push_back(&colour.images);
  auto layout = skin::LayOutPack(sets, kRegion, nullptr);
  ASSERT_TRUE(layout.has_value());
  std::set<uint16_t> buttonCentres;
  for (int c = 0; c < 6; ++c) {
    auto stream = ReadFile(SkinHostPath(kColourFiles[c]));
    EXPECT_EQ(lzip::StatedOutputLength(stream.data(), stream.size()), layout->dataLength);
    GuardedMap map;
    uint32_t length = 0;
    ASSERT_NE(Decompress(stream, map, length), 0);
    EXPECT_EQ(length, layout->dataLength);
    ASSERT_EQ(Mem_ImageResLoad(SkinUnitPath("Setting_Red.pak").c_str(), 0, map.data()), 1);
    buttonCentres.insert(DD_GetUiObjectPixel(u"BUTTON_ok", 60, 24));
  }
  EXPECT_EQ(buttonCentres.size(), 6u);  // the same place holds each colour's own pixels
}

TEST_F(ColourPackTest, OversizedStreamIsRefusedByItsStatedLength) {
  // Image data larger than a program's region: the writer refuses the layout...
  skin::PackJob job;
  job.pakPath = SkinHostPath("Big.pak");
  job.colours.push_back({SkinHostPath("Big.dat"), skin::TypicalSkin(kRegion + 1, 3)});
  std::string fault;
  EXPECT_FALSE(skin::WritePack(job, &fault));
  EXPECT_FALSE(fault.empty());
  // ...and a stream made some other way states its length, which the launcher checks first.
  job.dataLimit = kRegion * 2;
  ASSERT_TRUE(skin::WritePack(job, &fault)) << fault;
  auto stream = ReadFile(SkinHostPath("Big.dat"));
  EXPECT_GT(lzip::StatedOutputLength(stream.data(), stream.size()).value_or(0), kRegion);
  GuardedMap map;
  uint32_t length = 0;
  EXPECT_EQ(Decompress(stream, map, length), 0);
  EXPECT_TRUE(map.GuardIntact());
}

TEST_F(ColourPackTest, DamagedStreamNeverWritesPastItsStatedLength) {
  WriteSixColours();
  const auto valid = ReadFile(SkinHostPath(kColourFiles[0]));
  const uint32_t stated = *lzip::StatedOutputLength(valid.data(), valid.size());
  std::mt19937 random(11);
  int refused = 0;
  for (int round = 0; round < 200; ++round) {
    auto stream = valid;
    // A few bytes anywhere after the magic changed, or the stream cut short.
    if (round % 4 == 3) {
      stream.resize(lzip::kHeaderSize + random() % (stream.size() - lzip::kHeaderSize));
    } else {
      for (int k = 0; k < 1 + round % 3; ++k) stream[4 + random() % (stream.size() - 4)] ^= static_cast<unsigned char>(1 + random() % 255);
    }
    // A destination of exactly the length the damaged stream states (no more than the valid
    // stream's), with guard bytes after it.
    auto claimed = lzip::StatedOutputLength(stream.data(), stream.size());
    size_t capacity = std::min<size_t>(claimed.value_or(0), stated);
    if (claimed && *claimed > stated) {
      ++refused;  // the launcher refuses a stream that states more than the region
      continue;
    }
    std::vector<unsigned char> out(capacity + kGuardBytes, kGuard);
    uint32_t length = 0;
    int ok = dll.DeCompress(stream.data(), static_cast<uint32_t>(stream.size()), out.data(), &length);
    refused += ok == 0;
    EXPECT_TRUE(std::all_of(out.begin() + capacity, out.end(), [](auto b) { return b == kGuard; })) << round;
    EXPECT_LE(length, capacity);
  }
  EXPECT_GT(refused, 100);  // most damage is found; the rest only changes pixels
}

}  // namespace
