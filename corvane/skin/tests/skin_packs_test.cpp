// The colour packs: read back to back into the zip map from the unit's skin folder, and
// decompressed by lzip.dll into their region of the image map, never past it.
#include <algorithm>
#include <cstring>
#include <set>

#include "corvane/image_maps.h"
#include "corvane/skin/skin_pack_names.h"
#include "corvane/skin/skin_packs.h"
#include "corvane/tests/skin_files.h"
#include "corvane/tests/unit_fixture.h"
#include "platform/fs/utf.h"
#include "platform/lzip/writer/lzip_writer.h"
#include "platform/pixbase/image_pack.h"

namespace corvane_testing {
namespace {

// Fill byte for the image map. It differs from 0, so the zeros that StreamOf's packs decompress to
// can be told from bytes nobody wrote.
constexpr std::uint8_t kUntouched = 0x5C;

// Fixture with the maps open. Its tests follow one pattern: replace pack files where needed,
// choose colours, load into the zip map, fill the image map with kUntouched, decompress, and then
// check which bytes changed.
class SkinPackTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    // LoadSkinPack and DeCompressZipFile return 0 without their map addresses, so no test could go
    // on if this failed.
    ASSERT_EQ(OpenImageMaps(), 1);
  }
  void TearDown() override {
    pixbase::UnloadImagePacks();
    UnitTest::TearDown();
  }

  static SkinPackState& Skins() { return Launcher().Skins; }
  static const SkinPackEntry& Entry(std::uint32_t pack) { return Skins().SkinPackTable[pack]; }
  static void UseColours(std::uint32_t colour, std::uint32_t dynamicColour) {
    Launcher().MasterConfig.ColourIndex = colour;
    Launcher().MasterConfig.DynamicColourIndex = dynamicColour;
  }
  // Spans the whole map, program and Dynamic regions alike, so a write into the wrong region shows
  // up too.
  static std::span<std::uint8_t> ImageMap() { return {Skins().ImgMapFileAddr, IMG_MAP_BYTES}; }
  static void FillImageMap() { std::fill(ImageMap().begin(), ImageMap().end(), kUntouched); }
  // True for a length of 0. The range from + bytes has to stay within the map, as subspan does not
  // check it.
  static bool Untouched(std::size_t from, std::size_t bytes) {
    const auto region = ImageMap().subspan(from, bytes);
    return std::all_of(region.begin(), region.end(), [](std::uint8_t b) { return b == kUntouched; });
  }

  std::string SkinPath(std::uint32_t pack, std::uint32_t colour) const {
    return "NandStore/VRN/Skin/" + fs::ToUtf8(SkinPackFileName(pack, colour));
  }
  // A pack file of `bytes` bytes in place of the sample one.
  void WritePack(std::uint32_t pack, std::uint32_t colour, const Bytes& bytes) {
    WriteUnitFile(SkinPath(pack, colour), bytes);
  }
};

TEST_F(SkinPackTest, EveryPackOfEveryColourIsTheUnitsFileOfThatExactName) {
  std::set<std::string> skinFolder;
  // The names come from the folder listing and are compared as strings, so a wrong case fails here
  // even where the file system would open the file anyway.
  for (const auto& entry : stdfs::directory_iterator(Host("NandStore/VRN/Skin"))) {
    skinFolder.insert(entry.path().filename().string());
  }
  for (std::uint32_t pack = SKIN_PACK_SETTING; pack <= SKIN_PACK_DYNAMIC; ++pack) {
    for (std::uint32_t colour = 0; colour < SKIN_COLOUR_COUNT; ++colour) {
      const std::string name = fs::ToUtf8(SkinPackFileName(pack, colour));
      EXPECT_TRUE(skinFolder.contains(name)) << name << " in the sample skin, in this case";
      EXPECT_EQ(SkinPackPath(pack, colour), u"\\NandStore\\VRN\\Skin\\" + fs::ToUtf16(name));
    }
  }
  // Spelled out as literals for one colour, because amber is written with a capital in some packs
  // and without in others.
  const std::vector<std::u16string_view> amber = {SkinPackFileName(1, 1), SkinPackFileName(2, 1),
                                                  SkinPackFileName(3, 1), SkinPackFileName(4, 1),
                                                  SkinPackFileName(5, 1)};
  EXPECT_EQ(amber, (std::vector<std::u16string_view>{u"Setting_amber.dat", u"Tuner_Amber.dat", u"BlueTooth_amber.dat",
                                                      u"Movix_Amber.dat", u"Dynamic_amber.dat"}));
  // One step outside each bound: pack 0, pack 6 and colour 6.
  for (const auto& [pack, colour] : {std::pair{0u, 0u}, {6u, 0u}, {1u, 6u}}) {
    EXPECT_TRUE(SkinPackFileName(pack, colour).empty());
    EXPECT_TRUE(SkinPackPath(pack, colour).empty());
  }
}

TEST_F(SkinPackTest, TheChosenColoursLieBackToBackWithTheirSizes) {
  // Two different colours, amber for the program packs and blue for Dynamic, so that mixing up the
  // two settings would be noticed.
  UseColours(1, 3);
  LoadSkinPacks();
  const std::vector<std::string> files = {"Setting_amber.dat", "Tuner_Amber.dat", "BlueTooth_amber.dat",
                                          "Movix_Amber.dat", "Dynamic_Blue.dat"};
  // Moves on by each recorded size, so a gap or an overlap between two packs fails at the pack
  // after it.
  std::uint8_t* expected = Skins().ZipMapFileAddr;
  for (std::uint32_t pack = SKIN_PACK_SETTING; pack <= SKIN_PACK_DYNAMIC; ++pack) {
    SCOPED_TRACE(files[pack - 1]);
    EXPECT_EQ(Entry(pack).Address, expected);
    EXPECT_EQ(Entry(pack).Size, stdfs::file_size(SkinFile(root(), files[pack - 1])));
    expected += Entry(pack).Size;
  }
  const std::span<const std::uint8_t> zip(Skins().ZipMapFileAddr, ZIP_MAP_BYTES);
  // Compares the full map, which includes the bytes behind the last pack.
  EXPECT_TRUE(Bytes(zip.begin(), zip.end()) == ZipMapOf(root(), files));
}

TEST_F(SkinPackTest, AColourAboveFiveReadsTheRedPacks) {
  // The first index past the colours and the largest possible one; both fall back to colour 0.
  UseColours(6, 0xFFFFFFFF);
  LoadSkinPacks();
  const std::span<const std::uint8_t> zip(Skins().ZipMapFileAddr, ZIP_MAP_BYTES);
  EXPECT_TRUE(Bytes(zip.begin(), zip.end()) ==
              ZipMapOf(root(), {"Setting_Red.dat", "Tuner_Red.dat", "BlueTooth_Red.dat", "Movix_Red.dat",
                                "Dynamic_Red.dat"}));
}

TEST_F(SkinPackTest, APackThatDoesNotOpenHasNoSizeEvenWhereAnotherLayBefore) {
  UseColours(0, 0);
  LoadSkinPacks();
  // Makes sure there was a Tuner pack to begin with; otherwise the size of 0 further down would
  // prove nothing.
  ASSERT_NE(Entry(SKIN_PACK_TUNER).Size, 0u);
  // A colour change whose Tuner pack is missing: the bytes now at Tuner's place are BlueTooth's old
  // ones, which must never be taken for a Tuner pack.
  RemoveUnitFile(SkinPath(SKIN_PACK_TUNER, 1));
  UseColours(1, 1);
  LoadSkinPacks();
  EXPECT_EQ(Entry(SKIN_PACK_TUNER).Size, 0u);
  // Tuner's size of 0 adds nothing to the sum, so both packs have the same address.
  EXPECT_EQ(Entry(SKIN_PACK_BLUETOOTH).Address, Entry(SKIN_PACK_TUNER).Address) << "the next pack moves up";
  FillImageMap();
  // Refused for its size of 0, although BlueTooth's bytes now lie at its address.
  EXPECT_EQ(DeCompressZipFile(SKIN_PACK_TUNER), 0u);
  EXPECT_TRUE(Untouched(0, IMG_MAP_BYTES));
}

TEST_F(SkinPackTest, APackThatWouldReachPastTheZipMapIsRefused) {
  UseColours(0, 0);
  LoadSkinPacks();
  // The bytes from Movix's place to the end of the zip map, that is, the largest Movix file that
  // can be loaded.
  const std::size_t room = ZIP_MAP_BYTES - (Entry(SKIN_PACK_MOVIX).Address - Skins().ZipMapFileAddr);
  struct Case {
    std::size_t movixBytes;
    bool fits;
  } cases[] = {{room + 1, false}, {room, true}, {room - 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movixBytes);
    // These bytes are no real pack. That does not matter here, since loading copies a file without
    // looking into it.
    WritePack(SKIN_PACK_MOVIX, 0, Bytes(c.movixBytes, 0x4D));
    // Loads Movix alone; its place stays the same in all cases, because the sizes of the three
    // packs before it do not change.
    EXPECT_EQ(LoadSkinPack(SkinPackPath(SKIN_PACK_MOVIX, 0), SKIN_PACK_MOVIX), c.fits ? 1 : 0);
    EXPECT_EQ(Entry(SKIN_PACK_MOVIX).Size, c.fits ? c.movixBytes : 0u);
    // The Dynamic pack comes after it; only where Movix left room for it does it fit.
    const int dynamicFits = ZIP_MAP_BYTES - (Entry(SKIN_PACK_MOVIX).Address - Skins().ZipMapFileAddr) -
                                        Entry(SKIN_PACK_MOVIX).Size >=
                                    stdfs::file_size(SkinFile(root(), "Dynamic_Red.dat"))
                                ? 1
                                : 0;
    // After a refused Movix the Dynamic pack starts at Movix's own place and has all the room.
    // After a Movix of room bytes it has none, and after room - 1 a single byte.
    EXPECT_EQ(LoadSkinPack(SkinPackPath(SKIN_PACK_DYNAMIC, 0), SKIN_PACK_DYNAMIC), dynamicFits);
  }
  // Movix is refused only at room + 1, Dynamic in the two cases where Movix was loaded, hence one
  // line and two.
  EXPECT_EQ(LogLinesWith("[LoadSkinPack] \\NandStore\\VRN\\Skin\\Movix_Red.dat does not fit the zip map!!!").size(),
            1u);
  EXPECT_EQ(LogLinesWith("[LoadSkinPack] \\NandStore\\VRN\\Skin\\Dynamic_Red.dat does not fit the zip map!!!").size(),
            2u);
}

// The colour of an image's middle pixel once its pack is decompressed and its index loaded.
std::uint16_t MiddlePixel(const char16_t* image) {
  int width = 0, height = 0;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. On failure the name of the image is printed and the test goes on.
  EXPECT_EQ(Mem_GetUiObjectInfo(image, &width, &height, 0), 1) << fs::ToUtf8(image);
  return DD_GetUiObjectPixel(image, width / 2, height / 2);
}

TEST_F(SkinPackTest, PacksDecompressIntoTheirRegionsAndDrawInTheirColours) {
  // Indexed by colour: 0 holds the red skin's values, 1 the amber skin's.
  std::uint16_t red[2] = {};
  std::uint16_t green[2] = {};
  for (std::uint32_t colour : {0u, 1u}) {  // red, then amber
    UseColours(colour, colour);
    LoadSkinPacks();
    FillImageMap();
    const std::uint32_t settingLength = DeCompressZipFile(SKIN_PACK_SETTING);
    EXPECT_NE(settingLength, 0u);
    // Has to be checked before the Dynamic pack is decompressed, while its region should still
    // hold the fill byte.
    EXPECT_TRUE(Untouched(settingLength, IMG_MAP_BYTES - settingLength)) << "nothing past its output";
    const std::uint32_t dynamicLength = DeCompressZipFile(SKIN_PACK_DYNAMIC);
    EXPECT_NE(dynamicLength, 0u);
    // The same check again, now ending where the Dynamic region begins, since that region has been
    // written by this point.
    EXPECT_TRUE(Untouched(settingLength, DYNAMIC_IMAGES_OFFSET - settingLength)) << "Dynamic stays in its region";
    EXPECT_TRUE(Untouched(DYNAMIC_IMAGES_OFFSET + dynamicLength, DYNAMIC_IMAGES_BYTES - dynamicLength));

    // The same two index files serve both colours, so only the pixels in the image map differ
    // between the rounds.
    ASSERT_EQ(Mem_ImageResLoad("\\NandStore\\VRN\\Skin\\Setting_Red.pak", 0, Skins().ImgMapFileAddr), 1);
    ASSERT_EQ(Mem_ImageResLoad("\\NandStore\\VRN\\Skin\\Dynamic_Red.pak", 1, Skins().ImgMapFileAddr + DYNAMIC_IMAGES_OFFSET),
              1);
    const std::uint16_t button = MiddlePixel(u"Setting_btn_sound");
    const std::uint16_t dynamic = MiddlePixel(u"Dyn_volume_panel");
    // The pixel is taken as RGB565: the top five bits are red (0 to 31) and the next six green (0
    // to 63). 0xF800 gives red 31 and green 0.
    red[colour] = button >> 11;
    green[colour] = (button >> 5) & 63;
    // 0x5C * 0x101 is 0x5C5C, the pixel that two fill bytes would make.
    EXPECT_NE(dynamic, kUntouched * 0x101) << "the Dynamic image is there";
  }
  // 16 is just over half of the red range of 0 to 31.
  EXPECT_GT(red[0], 16) << "a red button";
  EXPECT_GT(green[1], green[0] + 8) << "amber has more green than red";
}

// A stream that states `length` bytes of output (zeros).
Bytes StreamOf(std::size_t length) {
  // Real zeros are compressed, so the stated length is also the true one and the stream can be
  // decompressed in full.
  const Bytes zeros(length, 0);
  const auto stream = lzip::CompressStream(zeros, 0);
  EXPECT_TRUE(stream);
  // A failed compression is reported above and gives no bytes instead of reading an absent stream.
  return stream ? Bytes(stream->begin(), stream->end()) : Bytes();
}

TEST_F(SkinPackTest, AStatedOutputLargerThanItsRegionIsRefusedBeforeAnythingIsWritten) {
  // Each region is tried at exactly its size, which has to work, and at one byte more, which has
  // to be refused. Movix shows that the program limit is not Setting's alone.
  struct Case {
    std::uint32_t pack;
    std::size_t output;
    bool decompressed;
  } cases[] = {
      {SKIN_PACK_SETTING, PROGRAM_IMAGES_BYTES + 1, false},
      {SKIN_PACK_SETTING, PROGRAM_IMAGES_BYTES, true},
      {SKIN_PACK_MOVIX, PROGRAM_IMAGES_BYTES + 1, false},
      {SKIN_PACK_DYNAMIC, DYNAMIC_IMAGES_BYTES + 1, false},
      {SKIN_PACK_DYNAMIC, DYNAMIC_IMAGES_BYTES, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("pack " + std::to_string(c.pack) + ", " + std::to_string(c.output) + " bytes");
    WritePack(c.pack, 0, StreamOf(c.output));
    UseColours(0, 0);
    // Loads all five again, so the places of the later packs follow the size of the file just
    // written.
    LoadSkinPacks();
    FillImageMap();
    const std::uint32_t length = DeCompressZipFile(c.pack);
    const std::size_t start = c.pack == SKIN_PACK_DYNAMIC ? DYNAMIC_IMAGES_OFFSET : 0;
    if (c.decompressed) {
      EXPECT_EQ(length, c.output);
      const auto written = ImageMap().subspan(start, c.output);
      EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](std::uint8_t b) { return b == 0; }));
      // Together with the zeros before and the check after it, this covers the whole map: the
      // bytes ahead of the region, the output and everything behind it.
      EXPECT_TRUE(Untouched(0, start));
      EXPECT_TRUE(Untouched(start + c.output, IMG_MAP_BYTES - start - c.output)) << "the other region is left";
    } else {
      EXPECT_EQ(length, 0u);
      EXPECT_TRUE(Untouched(0, IMG_MAP_BYTES));
    }
  }
  // The log gathers the lines of all cases. Pack 1 was tried twice but refused once, so one line
  // is expected.
  EXPECT_EQ(LogLinesWith("[DeCompressZipFile] pack 1 does not fit its region of the image map!!!").size(), 1u);
  EXPECT_EQ(LogLinesWith("[DeCompressZipFile] pack 4 does not fit its region of the image map!!!").size(), 1u);
  EXPECT_EQ(LogLinesWith("[DeCompressZipFile] pack 5 does not fit its region of the image map!!!").size(), 1u);
}

TEST_F(SkinPackTest, BytesThatAreNoPackAreNotHandedToTheLibrary) {
  // Loading accepts these 1000 bytes, as it only looks at the length; it is the stated output
  // length that stops them later.
  WritePack(SKIN_PACK_TUNER, 0, Bytes(1000, 0x77));
  UseColours(0, 0);
  LoadSkinPacks();
  FillImageMap();
  EXPECT_EQ(DeCompressZipFile(SKIN_PACK_TUNER), 0u);
  EXPECT_TRUE(Untouched(0, IMG_MAP_BYTES));
  // A pack that states no length gets the same debug line as one that states too much.
  EXPECT_EQ(LogLinesWith("[DeCompressZipFile] pack 2 does not fit its region").size(), 1u);
}

TEST_F(SkinPackTest, WithoutTheLibraryOrItsExportTheImagesStay) {
  struct Case {
    const char* library;  // what "\windows\lzip.dll" is; none: missing
    const char* print;
  } cases[] = {
      {nullptr, "[CallDecompress] LoadLibrary FAILED!"},
      {NO_DECOMPRESS_LIBRARY, "[CallDecompress] GetProcAddress FAILED!"},
  };
  // Loading once is enough, because decompression leaves the zip map's table as it is and the
  // library is loaded anew for each call.
  UseColours(0, 0);
  LoadSkinPacks();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.print);
    // Takes away the link itself and not the file it points to; removing a name that does not
    // exist is no error.
    stdfs::remove(Host("windows/lzip.dll"));
    if (c.library) stdfs::create_symlink(c.library, Host("windows/lzip.dll"));
    // Filled again for each case, so that the check does not lean on the round before.
    FillImageMap();
    EXPECT_EQ(DeCompressZipFile(SKIN_PACK_SETTING), 0u);
    EXPECT_TRUE(Untouched(0, IMG_MAP_BYTES)) << "the previous images stay";
    EXPECT_EQ(LogLinesWith(c.print).size(), 1u);
  }
}

TEST_F(SkinPackTest, OtherIndicesAndEmptyPacksDoNothing) {
  FillImageMap();
  for (const std::uint32_t pack : {0u, 6u, 0xFFFFFFFFu}) {
    // The path is a valid one, so the index alone is the reason for the 0.
    EXPECT_EQ(LoadSkinPack(SkinPackPath(SKIN_PACK_SETTING, 0), pack), 0);
    EXPECT_EQ(DeCompressZipFile(pack), 0u);
  }
  // No pack has been loaded in this test, so Setting still has its initial size of 0.
  EXPECT_EQ(DeCompressZipFile(SKIN_PACK_SETTING), 0u) << "nothing read yet";
  EXPECT_TRUE(Untouched(0, IMG_MAP_BYTES));
}

}  // namespace
}  // namespace corvane_testing
