// A hide that comes while the idle hook waits for the DrawingMutex, and a picture pack that cannot
// give its pictures: the show keeps its pace on a black screen and the menu works.
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/picture_pack_format.h"
#include "demo/tests/demo_fixture.h"

namespace demo_testing {
namespace {

using DemoHideTest = DemoTest;

// Waits (generously) until the flag is set, looking every millisecond.
bool AwaitFlag(const SharedWord<std::uint32_t>& flag) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (flag.load() == 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST_F(DemoHideTest, AHideWhileTheIdleHookWaitsForTheMutexLeavesTheScreenAsItWas) {
  StartAndShow();
  ASSERT_TRUE(Idle());
  kernel::AdvanceClock(3000);  // picture 1 is due
  const kernel::Handle mutex = demo::Objects().DrawingMutex;
  ASSERT_EQ(kernel::WaitForObject(mutex, kernel::kInfinite), kernel::kWaitObject0);
  std::thread window([] { demo::OnIdle(); });
  ASSERT_TRUE(AwaitFlag(demo::Demo().WaitingForDrawingMutex)) << "the idle hook never waited for the DrawingMutex";

  // The hide as the receive thread takes it: under the mutex (this thread holds it already).
  ASSERT_EQ(kernel::WaitForObject(mutex, kernel::kInfinite), kernel::kWaitObject0);
  demo::OnHide();
  DD_ReleaseAllObjects();
  kernel::SetEvent(demo::Objects().SyncEvent);
  const std::uint32_t answered = pixbase::ScreenFrameNumber();
  ASSERT_TRUE(kernel::ReleaseMutex(mutex));
  ASSERT_TRUE(kernel::ReleaseMutex(mutex));
  window.join();
  EXPECT_EQ(pixbase::ScreenFrameNumber(), answered) << "Demo painted after the hide's answer";
  EXPECT_EQ(demo::Demo().RedrawFlag, 0u) << "the idle hook undid the hide";
  EXPECT_EQ(PictureOnScreen(), 0);

  // The next show starts at picture 0 with its 3000 ms hold.
  Show();
  ASSERT_TRUE(Idle());
  EXPECT_EQ(PictureOnScreen(), 0);
  kernel::AdvanceClock(2999);
  EXPECT_FALSE(Idle());
  kernel::AdvanceClock(1);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(PictureOnScreen(), 1);
}

class DemoPackFaultTest : public DemoTest {
 protected:
  std::filesystem::path SkinFile(const std::string& name) const { return Host("NandStore/VRN/Skin/" + name); }

  // Puts a file of these bytes in place of the laid-out one (which may be a link into the build).
  void ReplaceSkinFile(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::filesystem::remove(SkinFile(name));
    std::ofstream(SkinFile(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<unsigned char> ReadSkinFile(const std::string& name) const {
    std::ifstream in(SkinFile(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Black everywhere the picture would be (the corner, the middle, a corner of the digits' band).
  static bool ScreenIsBlack() {
    return ScreenPixel(COLOUR_PIXEL_X, COLOUR_PIXEL_Y) == 0 && ScreenPixel(400, 240) == 0 && ScreenPixel(799, 479) == 0;
  }

  // The menu opens over the black screen and button 3 closes it again.
  void ExpectTheMenuWorks() {
    Tap(700, 50);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(ScreenPixel(211, 200), 0xFFFF) << "the box's frame";
    const PenPoint three = InButton(3);
    Tap(three.x, three.y);
    EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}, {0x08, 0xFF}}));
    EXPECT_EQ(demo::Demo().MenuShown, 0u);
  }
};

TEST_F(DemoPackFaultTest, WithoutTheDataFileTheShowRunsBlackAtItsPaceWithOneLinePerPicture) {
  std::filesystem::remove(SkinFile("2600_Demo.dat"));
  StartAndShow();
  EXPECT_EQ(LinesWith(u"no picture data"), 1u);
  ASSERT_TRUE(Idle());
  EXPECT_TRUE(ScreenIsBlack());
  kernel::AdvanceClock(2999);
  EXPECT_FALSE(Idle()) << "picture 0 keeps its 3000 ms";
  kernel::AdvanceClock(1);
  ASSERT_TRUE(Idle());
  EXPECT_TRUE(ScreenIsBlack());
  Show();  // picture 0 again: no second line for its name
  ASSERT_TRUE(Idle());
  EXPECT_EQ(LinesWith(u"Demo_pic000 cannot be drawn"), 1u);
  EXPECT_EQ(LinesWith(u"Demo_pic001 cannot be drawn"), 1u);
  ExpectTheMenuWorks();
}

TEST_F(DemoPackFaultTest, ADamagedIndexGivesBlackPicturesAndAWorkingMenu) {
  std::vector<unsigned char> index = ReadSkinFile("2600_Demo.pak");
  ASSERT_GT(index.size(), 100u);
  index.resize(index.size() - 7);  // an entry cut short
  ReplaceSkinFile("2600_Demo.pak", index);
  StartAndShow();
  ASSERT_TRUE(Idle());
  EXPECT_TRUE(ScreenIsBlack());
  Show();
  ASSERT_TRUE(Idle());
  EXPECT_EQ(LinesWith(u"Demo_pic000 cannot be drawn"), 1u);
  ExpectTheMenuWorks();
}

TEST_F(DemoPackFaultTest, OneDamagedPictureIsBlackInItsPlaceAndItsNeighboursAreShown) {
  const std::vector<unsigned char> index = ReadSkinFile("2600_Demo.pak");
  const auto entries = pixbase::DecodePictureIndex(index);
  ASSERT_TRUE(entries.has_value());
  const auto five = std::find_if(entries->begin(), entries->end(), [](const auto& e) { return e.name == "Demo_pic005"; });
  ASSERT_NE(five, entries->end());
  std::vector<unsigned char> data = ReadSkinFile("2600_Demo.dat");
  ASSERT_LE(std::size_t{five->offset} + five->length, data.size());
  data[five->offset] = 'X';  // its stream's magic
  ReplaceSkinFile("2600_Demo.dat", data);

  StartAndShow();
  const std::pair<int, std::uint32_t> pictures[] = {{0, 3000}, {1, 20}, {2, 20}, {3, 20}, {4, 1600}, {5, 20}, {6, 20}};
  for (const auto& [picture, stay] : pictures) {
    ASSERT_TRUE(Idle()) << picture;
    if (picture == 5) {
      EXPECT_TRUE(ScreenIsBlack());
    } else {
      EXPECT_EQ(PictureOnScreen(), picture);
    }
    kernel::AdvanceClock(stay);
  }
  Show();
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(Idle());
    kernel::AdvanceClock(3000);
  }
  EXPECT_EQ(LinesWith(u"Demo_pic005 cannot be drawn"), 1u);
  EXPECT_EQ(LinesWith(u"cannot be drawn"), 1u);
  ExpectTheMenuWorks();
}

}  // namespace
}  // namespace demo_testing
