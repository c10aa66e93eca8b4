/*
 * Draws named pictures from a pack's data file into the unit's one background buffer and reads
 * them back by drawing that buffer into a guarded one. SetUp writes the index and the data,
 * creates the buffer and loads the index; a test then opens the data file itself and passes its
 * descriptor. One test splits drawing and copying between two processes, since the picture belongs
 * to the unit.
 */
#include "platform/pixbase/background.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/fs/unique_fd.h"
#include "platform/pixbase/tests/pack_fixture.h"
#include "platform/pixbase/tests/unit_fixture.h"

namespace {

using namespace pixbase_test;
using pixbase::kScreenPixels;
using pixbase::kScreenWidth;

class BackgroundTest : public UnitRootTest {
 public:
  void SetUp() override {
    UnitRootTest::SetUp();
    // bg.dat holds the image data as it is: a full-screen picture and a small one with alpha.
    pack_ = BuildPack({NumberedImage("bg_night", kScreenWidth, 480), TestImage{"bg_small", 2, 1, {0xFFFF, 0xFFFF}, {255, 128}}});
    pakPath_ = WriteSkinFile("bg.pak", pack_.pak);
    WriteSkinFile("bg.dat", pack_.data);
    handle_ = Bg_ImageCreateBuffer();
    // A fatal failure in SetUp keeps the test body from running, so no test draws without a loaded
    // index.
    ASSERT_EQ(Bg_ImageResLoad(pakPath_.c_str()), 1);
  }

  fs::UniqueFd OpenData(const std::string& name = "bg.dat") {
    return fs::UniqueFd(::open(SkinHostPath(name).c_str(), O_RDONLY | O_CLOEXEC));
  }

  std::vector<uint16_t> Drawn() {
    // The copy has to cover the whole screen: a pixel it skipped would stay 0x5555.
    GuardedBuffer buffer(0x5555);
    EXPECT_EQ(Bg_DrawUiObject(buffer.data(), handle_), 1);
    EXPECT_TRUE(buffer.GuardIntact());
    return buffer.Screen();
  }

  BuiltPack pack_;
  std::string pakPath_;
  uint32_t handle_ = 0;
};

TEST_F(BackgroundTest, RecordIsDrawnIntoTheBufferAndCopiedByEveryDraw) {
  EXPECT_EQ(Bg_ImageCreateBuffer(), handle_);  // one buffer for the unit
  auto data = OpenData();
  ASSERT_TRUE(data);
  EXPECT_EQ(Bg_ReleaseObject(handle_, u"bg_night", data.get()), 1);
  EXPECT_EQ(Drawn(), NumberedImage("", kScreenWidth, 480).colour);
  EXPECT_EQ(::lseek(data.get(), 0, SEEK_CUR), 0);  // the launcher's file position is left alone
}

// The launcher draws the background; every program of the unit copies the same picture.
TEST_F(BackgroundTest, BackgroundDrawnByTheLauncherIsCopiedByEveryProcess) {
  auto data = OpenData();
  ASSERT_EQ(Bg_ReleaseObject(handle_, u"bg_night", data.get()), 1);
  const auto expected = NumberedImage("", kScreenWidth, 480).colour;
  EXPECT_EQ(InOtherProcess([&] {
              GuardedBuffer buffer;
              // The other process gets its own handle on the buffer instead of using handle_.
              if (Bg_DrawUiObject(buffer.data(), Bg_ImageCreateBuffer()) != 1) return "not copied";
              return buffer.Screen() == expected ? "" : "another picture";
            }),
            "");

  // And the other way round: drawn in another process, copied in this one.
  EXPECT_EQ(InOtherProcess([&] {
              auto again = OpenData();
              // The pack was built with the name bg_small; the letters' case must not matter.
              return Bg_ReleaseObject(Bg_ImageCreateBuffer(), u"BG_SMALL", again.get()) == 1 ? "" : "not drawn";
            }),
            "");
  EXPECT_EQ(Drawn()[0], 0xFFFF);
  // Pixel 2 lies outside the 2 x 1 picture and must be black although a full-screen picture was
  // there before.
  EXPECT_EQ(Drawn()[2], 0);
}

TEST_F(BackgroundTest, SmallerPictureLeavesTheRestBlack) {
  auto data = OpenData();
  // Fills the screen first, so that the smaller picture has something to clear.
  ASSERT_EQ(Bg_ReleaseObject(handle_, u"bg_night", data.get()), 1);
  ASSERT_EQ(Bg_ReleaseObject(handle_, u"BG_SMALL", data.get()), 1);
  auto drawn = Drawn();
  EXPECT_EQ(drawn[0], 0xFFFF);
  // The blend is over black, not over the bg_night pixel drawn before; 128 / 8 gives the 16 of 32.
  EXPECT_EQ(drawn[1], ChannelMix(0xFFFF, 0, 16));  // alpha 128 over black
  EXPECT_EQ(std::count(drawn.begin() + 2, drawn.end(), 0), static_cast<long>(kScreenPixels - 2));
}

TEST_F(BackgroundTest, FailuresLeaveTheBufferAsItWas) {
  auto data = OpenData();
  // A good picture goes in first: a failed call that cleared or partly filled the buffer would
  // then differ from `before`.
  ASSERT_EQ(Bg_ReleaseObject(handle_, u"bg_night", data.get()), 1);
  const auto before = Drawn();

  // bg.dat cut short inside the picture.
  std::vector<unsigned char> cut(pack_.data.begin(), pack_.data.begin() + 1000);
  // 1000 bytes are less than one row of 1600.
  WriteSkinFile("short.dat", cut);
  auto shortData = OpenData("short.dat");
  EXPECT_EQ(Bg_ReleaseObject(handle_, u"bg_night", shortData.get()), 0);
  // From here each call has one bad argument: an unknown name, a null name, a wrong handle, a bad
  // descriptor.
  EXPECT_EQ(Bg_ReleaseObject(handle_, u"no_such_background", data.get()), 0);
  EXPECT_EQ(Bg_ReleaseObject(handle_, nullptr, data.get()), 0);
  EXPECT_EQ(Bg_ReleaseObject(handle_ + 1, u"bg_small", data.get()), 0);
  EXPECT_EQ(Bg_ReleaseObject(handle_, u"bg_small", -1), 0);
  EXPECT_EQ(Drawn(), before);

  GuardedBuffer buffer(0x5555);
  EXPECT_EQ(Bg_DrawUiObject(buffer.data(), handle_ + 1), 0);
  EXPECT_EQ(Bg_DrawUiObject(nullptr, handle_), 0);
  EXPECT_EQ(buffer.Screen(), std::vector<uint16_t>(kScreenPixels, 0x5555));
}

TEST_F(BackgroundTest, DamagedIndexLoadsNothing) {
  auto bytes = pack_.pak;
  bytes[0] = 'Z';
  std::string damaged = WriteSkinFile("bg_bad.pak", bytes);
  EXPECT_EQ(Bg_ImageResLoad(damaged.c_str()), 0);
  auto data = OpenData();
  // The failed load also drops the index SetUp loaded: bg_night was in it and is no longer found.
  EXPECT_EQ(Bg_ReleaseObject(handle_, u"bg_night", data.get()), 0);
  EXPECT_EQ(Bg_ImageResLoad("\\NandStore\\VRN\\Skin\\missing.pak"), 0);
}

}  // namespace
