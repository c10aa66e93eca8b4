// The demonstration's picture pack: its index refused for every fault, and its pictures drawn from
// their streams, clipped at every edge, or refused (one debug line per name) when the index, the
// data file or a stream is not what it must be.
#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>

#include "platform/lzip/writer/lzip_writer.h"
#include "platform/pixbase/picture_pack.h"
#include "platform/pixbase/picture_pack_format.h"
#include "platform/pixbase/tests/pack_fixture.h"

namespace pixbase_test {
namespace {

using pixbase::PictureEntry;
using pixbase::PixelFormat;

// The streams lie back to back, bytes 0 to 39 and 40 to 69. No data exists behind them: decoding
// an index takes its bytes alone, so a stream past the end of a data file can only be found when a
// picture is drawn.
std::vector<PictureEntry> TwoEntries() {
  return {{"Full", 0, 40, 800, 480, PixelFormat::Rgb565}, {"Small", 40, 30, 10, 6, PixelFormat::Rgb565A8}};
}

TEST(PictureIndexFormat, AnIndexComesBackAsItWasWritten) {
  const auto entries = TwoEntries();
  const auto decoded = pixbase::DecodePictureIndex(pixbase::EncodePictureIndex(entries));
  ASSERT_TRUE(decoded.has_value());
  ASSERT_EQ(decoded->size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ((*decoded)[i].name, entries[i].name);
    EXPECT_EQ((*decoded)[i].offset, entries[i].offset);
    EXPECT_EQ((*decoded)[i].length, entries[i].length);
    EXPECT_EQ((*decoded)[i].width, entries[i].width);
    EXPECT_EQ((*decoded)[i].height, entries[i].height);
    EXPECT_EQ((*decoded)[i].format, entries[i].format);
  }
}

TEST(PictureIndexFormat, EveryFaultOfTheBytesIsRefusedWithItsReason) {
  const std::vector<unsigned char> good = pixbase::EncodePictureIndex(TwoEntries());
  struct Case {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> damage;
    // A part of the expected message. Asking for it proves that the bytes were refused for the
    // damage done and not for some other fault.
    const char* reason;
  };
  // The header takes 16 bytes and each entry 48, so the second starts at 64. Within an entry the
  // name is at 0, the offset at 32, the length at 36, the width at 40 and the format at 44, lowest
  // byte first. Setting byte 41 to 0x20 thus turns width 800 (0x0320) into 8224.
  const Case cases[] = {
      {"short", [](auto& b) { b.resize(10); }, "shorter than its header"},
      {"magic", [](auto& b) { b[0] = 'Q'; }, "magic"},
      {"version", [](auto& b) { b[4] = 2; }, "version"},
      {"entry size", [](auto& b) { b[6] = 40; }, "entry size"},
      {"count above the limit", [](auto& b) { b[9] = 0x20; }, "more than"},
      {"count past the bytes", [](auto& b) { b[8] = 3; }, "exactly"},
      {"bytes past the count", [](auto& b) { b.push_back(0); }, "exactly"},
      {"name without its zero", [](auto& b) { std::fill_n(b.begin() + 16, 32, 'a'); }, "ending zero"},
      {"no name", [](auto& b) { b[16] = 0; }, "without a name"},
      {"no width", [](auto& b) { b[16 + 40] = 0, b[16 + 41] = 0; }, "no pixels"},
      {"unknown format", [](auto& b) { b[16 + 44] = 7; }, "pixel format"},
      {"too large", [](auto& b) { b[16 + 41] = 0x20; }, "three screens"},
      {"stream shorter than a header", [](auto& b) { b[16 + 36] = 4; }, "shorter than its header"},
      {"stream past 4 GB", [](auto& b) { std::fill_n(b.begin() + 16 + 32, 4, 0xFF); }, "4 GB"},
      {"two of one name", [](auto& b) { std::copy_n(b.begin() + 16, 32, b.begin() + 64); }, "two pictures"},
      {"names differing in case only", [](auto& b) { b[64] = 'f', b[65] = 'U', b[66] = 'L', b[67] = 'l', b[68] = 0; },
       "two pictures"},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = good;
    c.damage(bytes);
    std::string fault;
    EXPECT_FALSE(pixbase::DecodePictureIndex(bytes, &fault).has_value()) << c.what;
    EXPECT_NE(fault.find(c.reason), std::string::npos) << c.what << ": " << fault;
  }
}

// Adds what drawing from compressed streams needs to the unit: the lzip library in its windows
// folder, a pack written by WritePack and the open data file that the draw calls read from.
class PicturePackTest : public UnitRootTest {
 public:
  void SetUp() override {
    UnitRootTest::SetUp();
    std::filesystem::create_directories(Root() / "windows");
    // Without this copy Demo_ImageResLoad returns 0 for a good index too, as the last test shows.
    // Root() is set by the base's SetUp, which must have run before.
    std::filesystem::copy_file(LZIP_DLL_PATH, Root() / "windows" / "lzip.dll");
    Demo_ImageResUnLoad();
  }
  void TearDown() override {
    // Null when a test ended before WritePack opened the file.
    if (data_) std::fclose(data_);
    Demo_ImageResUnLoad();
    UnitRootTest::TearDown();
  }

  // The pictures as one index and one data file of streams, the data file opened for reading.
  void WritePack(const std::vector<TestImage>& images, const std::function<void(std::vector<unsigned char>&)>& damage = {}) {
    std::vector<PictureEntry> entries;
    std::vector<unsigned char> data;
    for (const TestImage& image : images) {
      // One stream holds the whole picture, all colours first and then the alpha plane, if there
      // is one.
      std::vector<unsigned char> pixels(reinterpret_cast<const unsigned char*>(image.colour.data()),
                                        reinterpret_cast<const unsigned char*>(image.colour.data() + image.colour.size()));
      pixels.insert(pixels.end(), image.alpha.begin(), image.alpha.end());
      const auto stream = lzip::CompressStream(pixels, 1, 4096);
      ASSERT_TRUE(stream.has_value());
      entries.push_back({image.name, static_cast<uint32_t>(data.size()), static_cast<uint32_t>(stream->size()),
                         static_cast<uint16_t>(image.width), static_cast<uint16_t>(image.height),
                         image.alpha.empty() ? PixelFormat::Rgb565 : PixelFormat::Rgb565A8});
      data.insert(data.end(), stream->begin(), stream->end());
    }
    // Set before the damage is done, because the callbacks look up the streams' offsets in
    // entries_.
    entries_ = entries;
    if (damage) damage(data);
    // The index is encoded from the entries as they were before the damage, so index and data
    // disagree only in what the callback changed.
    WriteSkinFile("Pictures.pak", pixbase::EncodePictureIndex(entries));
    WriteSkinFile("Pictures.dat", data);
    // A failed ASSERT leaves only this function, which is why the tests call it inside
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(Demo_ImageResLoad("\\NandStore\\VRN\\Skin\\Pictures.pak"), 1);
    data_ = std::fopen(SkinHostPath("Pictures.dat").c_str(), "rb");
    ASSERT_NE(data_, nullptr);
  }

  // Counts lines and not occurrences, and gives 0 when there is no log yet.
  std::size_t LogLinesWith(const std::string& text) const {
    std::ifstream log(Root() / "unit.log");
    std::size_t count = 0;
    for (std::string line; std::getline(log, line);) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  std::vector<PictureEntry> entries_;
  std::FILE* data_ = nullptr;
};

TEST_F(PicturePackTest, AFullScreenPictureIsDecompressedIntoTheBufferAsItWasPacked) {
  const TestImage full = NumberedImage("Full", 800, 480);
  ASSERT_NO_FATAL_FAILURE(WritePack({full}));
  // The fill differs from zero, so pixels left undrawn are not mistaken for black ones.
  GuardedBuffer buffer(0x1234);
  EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"full", data_, 0, 0, 0), 1) << "names ignore case";
  EXPECT_EQ(buffer.Screen(), full.colour);
  EXPECT_TRUE(buffer.GuardIntact());
}

TEST_F(PicturePackTest, APictureIsClippedAtEveryEdgeAndBlendedByItsAlphaWhenAsked) {
  std::vector<uint8_t> alpha(10 * 6, 255);
  alpha[0] = 0;     // its top left pixel transparent
  alpha[11] = 128;  // (1, 1) half
  const TestImage small = NumberedImage("Small", 10, 6, alpha);
  ASSERT_NO_FATAL_FAILURE(WritePack({small}));
  struct Case {
    int x, y;
    uint32_t mode;
  };
  // The first four cases cut two edges each and leave 7 x 4, 5 x 4, 6 x 3 and 4 x 1 pixels. The
  // last two lie wholly inside and differ only in how alpha is used.
  const Case cases[] = {{-3, -2, 0}, {795, 476, 0}, {-4, 477, 0}, {796, -5, 0}, {100, 100, 0x200}, {100, 100, 1}};
  for (const Case& c : cases) {
    GuardedBuffer buffer(0x0841);
    EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"Small", data_, c.x, c.y, c.mode), 1) << c.x << "," << c.y;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 800; ++x) {
        const int ix = x - c.x, iy = y - c.y;
        uint16_t expected = 0x0841;
        if (ix >= 0 && ix < 10 && iy >= 0 && iy < 6) {
          const std::size_t i = static_cast<std::size_t>(iy) * 10 + ix;
          const uint16_t source = small.colour[i];
          // Mode 0 ignores alpha. Mode 1 leaves out pixels of alpha 0 and copies the others whole,
          // the half one too. Mode 0x200 blends in 32 steps: alpha 128 gives (128 + 4) >> 3 = 16,
          // an even mix.
          if (c.mode == 0) expected = source;
          else if (c.mode == 1) expected = alpha[i] == 0 ? 0x0841 : source;
          else expected = alpha[i] == 0 ? 0x0841 : alpha[i] == 255 ? source : ChannelMix(source, 0x0841, (alpha[i] + 4) >> 3);
        }
        // The whole screen is compared, so a pixel written outside the picture fails as well as a
        // wrong one inside.
        ASSERT_EQ(buffer.At(x, y), expected) << "(" << x << ", " << y << ") drawn at " << c.x << "," << c.y;
      }
    }
    EXPECT_TRUE(buffer.GuardIntact());
  }
  GuardedBuffer buffer(0x0841);
  // At x = 800 the first column is just off the right edge, and at -10 the last column falls on
  // -1. A picture wholly outside returns 0, unlike a clipped one.
  EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"Small", data_, 800, 0, 0), 0) << "no pixel on the screen";
  EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"Small", data_, -10, 0, 0), 0);
}

TEST_F(PicturePackTest, APictureThePackCannotGiveDrawsNothingAndIsLoggedOncePerName) {
  const TestImage first = NumberedImage("First", 20, 10);
  const TestImage second = NumberedImage("Second", 20, 10);
  const TestImage third = NumberedImage("Third", 20, 10);
  // Second's stream states another size; Third's runs past the end of the data file.
  ASSERT_NO_FATAL_FAILURE(WritePack({first, second, third}, [this](std::vector<unsigned char>& data) {
    // Changes the size stated in the stream's own header, which then no longer matches what the
    // index says of the picture.
    data[entries_[1].offset + 4] ^= 0x02;
    // Third's stream is the last in the file, so the cut reaches no other picture and First must
    // still draw.
    data.resize(data.size() - 3);
  }));
  GuardedBuffer buffer(0x5555);
  // Three passes over the same failures: each name must fail every time, yet leave one line in the
  // log.
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"First", data_, 0, 0, 0), 1);
    EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"Second", data_, 0, 0, 0), 0);
    EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"Third", data_, 0, 0, 0), 0);
    EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"Fourth", data_, 0, 0, 0), 0);
    // First draws well with its file and still gets its one line here, so an earlier success does
    // not keep a later failure out of the log.
    EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"First", nullptr, 0, 0, 0), 0);
    EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"@", data_, 0, 0, 0), 0);
    EXPECT_EQ(Demo_DrawUiObject(nullptr, u"First", data_, 0, 0, 0), 0);
  }
  EXPECT_EQ(LogLinesWith("Second: its stream states another size"), 1u);
  EXPECT_EQ(LogLinesWith("Third: its stream lies past the end of the data file"), 1u);
  EXPECT_EQ(LogLinesWith("Fourth: no picture of that name"), 1u);
  EXPECT_EQ(LogLinesWith("First: no data file"), 1u);
  // First is 20 pixels wide, so column 25 would change only if one of the refused pictures had
  // been drawn.
  EXPECT_EQ(buffer.At(25, 0), 0x5555) << "nothing drawn beside First";
}

TEST_F(PicturePackTest, AChunkThatDoesNotDecodeIsRefused) {
  const TestImage full = NumberedImage("Full", 800, 480);
  // The stream's header is 16 bytes, so byte 16 + 3 is the top one of the first chunk's word and
  // makes its length enormous. The header stays valid, so the fault is met only while
  // decompressing.
  ASSERT_NO_FATAL_FAILURE(WritePack({full}, [this](std::vector<unsigned char>& data) {
    // The first chunk's word: a length that runs past the stream.
    data[entries_[0].offset + 16 + 3] = 0x7F;
  }));
  GuardedBuffer buffer;
  EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"Full", data_, 0, 0, 0), 0);
  EXPECT_EQ(LogLinesWith("Full: its stream does not decompress"), 1u);
  // Only the guard is checked, not the screen part: the test does not promise that a picture
  // failing in its stream leaves the buffer as it was.
  EXPECT_TRUE(buffer.GuardIntact());
}

TEST_F(PicturePackTest, AMissingOrDamagedIndexOrLibraryLoadsNoPictures) {
  EXPECT_EQ(Demo_ImageResLoad("\\NandStore\\VRN\\Skin\\None.pak"), 0);
  EXPECT_EQ(LogLinesWith("no picture index"), 1u);
  // Six bytes, fewer than the 16 of a header, so the file is found but cannot be decoded. That is
  // logged differently from a missing one.
  WriteSkinFile("Bad.pak", {'P', 'X', 'D', 'M', 1, 0});
  EXPECT_EQ(Demo_ImageResLoad("\\NandStore\\VRN\\Skin\\Bad.pak"), 0);
  EXPECT_EQ(LogLinesWith("damaged picture index"), 1u);
  // Loads a good pack first, so the next load fails for the missing library alone and there is an
  // earlier index to lose.
  ASSERT_NO_FATAL_FAILURE(WritePack({NumberedImage("Full", 800, 480)}));
  std::filesystem::remove(Root() / "windows" / "lzip.dll");
  EXPECT_EQ(Demo_ImageResLoad("\\NandStore\\VRN\\Skin\\Pictures.pak"), 0);
  EXPECT_EQ(LogLinesWith("lzip.dll is missing"), 1u);
  GuardedBuffer buffer;
  // The data file is still open and the picture was loaded before, so the 0 shows that a failed
  // load drops the old index and does not fall back on it.
  EXPECT_EQ(Demo_DrawUiObject(buffer.data(), u"Full", data_, 0, 0, 0), 0) << "the earlier index is gone";
}

}  // namespace
}  // namespace pixbase_test
