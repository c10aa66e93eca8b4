/*
 * Loads image packs from skin files into slots and looks images up by name. A built pack has two
 * parts: the file with the index, and the pixel data, which the caller places in memory. Loading
 * reads the index and remembers the caller's memory; sizes then come from the index, pixels from
 * the memory at the moment of use, so that memory must outlive the look-ups. A load refused for an
 * existing slot leaves that slot empty.
 */
#include "platform/pixbase/image_pack.h"

#include <gtest/gtest.h>

#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/tests/pack_fixture.h"

namespace {

using namespace pixbase_test;

class ImagePackTest : public UnitRootTest {};

TEST_F(ImagePackTest, SizesComeFromTheIndexBeforeAnyImageData) {
  auto pack = BuildPack({NumberedImage("BUTTON_ok", 120, 40), NumberedImage("bg_2", 800, 480)});
  std::string path = WriteSkinFile("Setting_Red.pak", pack.pak);
  std::vector<uint16_t> map(0x1400000 / 2, 0);  // a whole image map, still zero as at start-up
  ASSERT_EQ(Mem_ImageResLoad(path.c_str(), 0, map.data()), 1);

  // Starting from -1 shows that the calls really write both sizes.
  int width = -1, height = -1;
  EXPECT_EQ(Mem_GetUiObjectInfo(u"BUTTON_ok", &width, &height, 0), 1);
  EXPECT_EQ(width, 120);
  EXPECT_EQ(height, 40);
  EXPECT_EQ(GetFileInfo("bg_2", 0, &width, &height), 1);
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 480);
  EXPECT_EQ(Mem_GetUiObjectInfo(u"missing", &width, &height, 0), 0);
  // A failed look-up also writes: both sizes become 0 and do not keep the 800 and 480 of the call
  // before.
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(GetFileInfo("missing", 0, &width, &height), 0);
}

TEST_F(ImagePackTest, PixelsAreReadFromTheMapAtDrawTime) {
  auto pack = BuildPack({NumberedImage("bar", 600, 30)});
  std::vector<uint16_t> region;
  ASSERT_TRUE(LoadPack(pack, 0, region));
  // Rows follow one another without gaps, so column 4 of row 20 is entry 20 * 600 + 4 = 12004.
  EXPECT_EQ(DD_GetUiObjectPixel(u"bar", 4, 20), NumberedImage("", 600, 30).colour[20 * 600 + 4]);
  // The launcher decompresses another colour into the map; the index stays loaded.
  region[20 * 600 + 4] = 0xBEEF;
  EXPECT_EQ(DD_GetUiObjectPixel(u"bar", 4, 20), 0xBEEF);
  GuardedBuffer buffer;
  DD_DrawUiObject(buffer.data(), 0, u"bar", 0, 0, 0);
  EXPECT_EQ(buffer.At(4, 20), 0xBEEF);
}

TEST_F(ImagePackTest, PixelOutsideTheImageIsZero) {
  std::vector<uint16_t> region;
  ASSERT_TRUE(LoadPack(BuildPack({NumberedImage("bar", 10, 5)}), 0, region));
  EXPECT_EQ(DD_GetUiObjectPixel(u"bar", 10, 0), 0);
  EXPECT_EQ(DD_GetUiObjectPixel(u"bar", 0, 5), 0);
  EXPECT_EQ(DD_GetUiObjectPixel(u"bar", -1, 0), 0);
  EXPECT_EQ(DD_GetUiObjectPixel(u"none", 0, 0), 0);
  // The last pixel inside the image. Its colour is not 0, so the zeros above come from the bounds
  // and not from an image of zeros.
  EXPECT_NE(DD_GetUiObjectPixel(u"bar", 9, 4), 0);
}

TEST_F(ImagePackTest, SlotZeroIsSearchedBeforeSlotOne) {
  // The Dynamic pack lies at +0xC00000 of the same map.
  TestImage program{"shared", 1, 1, {0x1111}, {}};
  // Has the same name as the image in the other pack but another colour, so the pixel read tells
  // which slot answered.
  TestImage dynamic{"shared", 1, 1, {0x2222}, {}};
  TestImage dynamicOnly{"clock_dot", 1, 1, {0x3333}, {}};
  auto programPack = BuildPack({program});
  auto dynamicPack = BuildPack({dynamic, dynamicOnly});
  // 0x1400000 bytes in all: 0xC00000 for slot 0, which leaves 0x800000 for slot 1.
  std::vector<unsigned char> map(0x1400000, 0);
  std::memcpy(map.data(), programPack.data.data(), programPack.data.size());
  std::memcpy(map.data() + 0xC00000, dynamicPack.data.data(), dynamicPack.data.size());
  std::string programPath = WriteSkinFile("Tuner_Red.pak", programPack.pak);
  std::string dynamicPath = WriteSkinFile("Dynamic_Red.pak", dynamicPack.pak);
  ASSERT_EQ(Mem_ImageResLoad(programPath.c_str(), 0, map.data()), 1);
  // Slot 1 is given the address where its own data starts, so the offsets in its index count from
  // there and not from the start of the map.
  ASSERT_EQ(Mem_ImageResLoad(dynamicPath.c_str(), 1, map.data() + 0xC00000), 1);
  EXPECT_EQ(DD_GetUiObjectPixel(u"shared", 0, 0), 0x1111);
  // Found only in the second pack, so the search has to go on after slot 0 has no such name.
  EXPECT_EQ(DD_GetUiObjectPixel(u"clock_dot", 0, 0), 0x3333);
}

TEST_F(ImagePackTest, UnitPathsIgnoreCase) {
  auto pack = BuildPack({NumberedImage("x", 1, 1)});
  WriteSkinFile("Movix_Red.pak", pack.pak);
  std::vector<uint16_t> region(4);
  EXPECT_TRUE(pixbase::LoadImagePack("\\NANDSTORE\\vrn\\SKIN\\movix_red.PAK", 0, region.data(), 8));
}

struct RefusedLoad {
  const char* name;
  std::function<std::string(ImagePackTest&)> path;  // writes what the case needs, returns the path
  int slot;
  // The size the loader is told. The valid pack needs 200 bytes, so 199 is the largest size that
  // must be refused.
  size_t regionBytes;
  bool slotEmptied = true;  // a slot that does not exist leaves the others alone
};

TEST_F(ImagePackTest, BadPacksAreRefusedAndEmptyTheirSlot) {
  const auto valid = BuildPack({NumberedImage("icon", 10, 10)});  // 200 bytes of image data
  const RefusedLoad cases[] = {
      {"missing file", [](ImagePackTest&) { return std::string("\\NandStore\\VRN\\Skin\\None.pak"); }, 0, 4096},
      {"not a unit path", [](ImagePackTest&) { return std::string("/etc/passwd"); }, 0, 4096},
      {"damaged file",
       [&](ImagePackTest& t) {
         auto bytes = valid.pak;
         bytes.resize(bytes.size() - 3);
         return t.WriteSkinFile("Cut.pak", bytes);
       },
       0, 4096},
      {"images larger than the region", [&](ImagePackTest& t) { return t.WriteSkinFile("Big.pak", valid.pak); }, 0, 199},
      {"slot 2", [&](ImagePackTest& t) { return t.WriteSkinFile("Ok.pak", valid.pak); }, 2, 4096, false},
      {"slot -1", [&](ImagePackTest& t) { return t.WriteSkinFile("Ok.pak", valid.pak); }, -1, 4096, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint16_t> region(2048, 0);
    // Loaded anew for every case, because a refused load may have emptied the slot in the case
    // before.
    ASSERT_TRUE(LoadPack(valid, 0, region));  // a pack that was there before
    EXPECT_FALSE(pixbase::LoadImagePack(c.path(*this), c.slot, region.data(), c.regionBytes));
    // A refused load into slot 0 must not leave the old "icon" to be found. For slots 2 and -1
    // there is nothing to empty, so the pack in slot 0 must still answer.
    EXPECT_EQ(pixbase::FindImage(std::string_view("icon")).has_value(), !c.slotEmptied);
  }
}

TEST_F(ImagePackTest, AProgramPackLargerThanTwelveMegabytesIsRefused) {
  // 2 x 1.5 MB more than slot 0 holds; the index alone tells.
  pixbase::PakIndex index;
  // One row too many: 4096 * 1537 * 2 is 12,591,104 bytes, 8,192 more than the 0xC00000
  // (12,582,912) of slot 0.
  index.entries = {{"huge", 0, 4096, 1537, pixbase::PixelFormat::Rgb565}};
  index.dataLength = 4096 * 1537 * 2;
  std::string path = WriteSkinFile("Huge.pak", pixbase::EncodePakIndex(index));
  // Sixteen bytes are enough because the load has to be refused before it touches the map.
  std::vector<unsigned char> map(16, 0);
  EXPECT_EQ(Mem_ImageResLoad(path.c_str(), 0, map.data()), 0);
  EXPECT_EQ(Mem_ImageResLoad(path.c_str(), 1, map.data()), 0);
}

TEST_F(ImagePackTest, MisalignedMapIsRefused) {
  auto pack = BuildPack({NumberedImage("x", 1, 1)});
  std::string path = WriteSkinFile("X.pak", pack.pak);
  std::vector<unsigned char> map(16);
  // Pixels are 16 bits wide, so an odd address cannot hold them. The 8 bytes given are plenty for
  // one pixel, which leaves the address as the only reason to refuse.
  EXPECT_FALSE(pixbase::LoadImagePack(path, 0, map.data() + 1, 8));
  EXPECT_FALSE(pixbase::LoadImagePack(path, 0, nullptr, 8));
}

}  // namespace
