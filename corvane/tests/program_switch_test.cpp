// The frame branch in the launcher's process: the skin step under the DrawingMutex, the ModeNotice,
// the switch notice, and the hide of the program in front before its images are replaced.
#include <algorithm>
#include <cstring>
#include <thread>

#include "corvane/comm_map_file.h"
#include "corvane/image_maps.h"
#include "corvane/mcu_frame.h"
#include "corvane/skin/skin_pack_names.h"
#include "corvane/skin/skin_packs.h"
#include "corvane/tests/unit_fixture.h"
#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/pixbase/shared_objects.h"

namespace corvane_testing {
namespace {

constexpr std::uint8_t kUntouched = 0x5C;

class FrameBranchTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    ASSERT_EQ(OpenCommMapFile(), CommMapOpen::Mapped);
    ASSERT_EQ(OpenImageMaps(), 1);
    Launcher().Objects.DrawingMutex = G2D_CreateMutex();
    Launcher().SyncEvent = DD_CreateSynEvent();
    LoadSkinPacks();
    for (std::uint32_t pack = SKIN_PACK_SETTING; pack <= SKIN_PACK_DYNAMIC; ++pack) {
      const std::size_t at = pack == SKIN_PACK_DYNAMIC ? DYNAMIC_IMAGES_OFFSET : 0;
      const std::uint32_t length = DeCompressZipFile(pack);
      ASSERT_NE(length, 0u) << pack;
      images_[pack].assign(ImageMap() + at, ImageMap() + at + length);
    }
    MarkImageMap();
  }

  static std::uint8_t* ImageMap() { return Launcher().Skins.ImgMapFileAddr; }
  static void MarkImageMap() { std::fill_n(ImageMap(), IMG_MAP_BYTES, kUntouched); }
  static CommMapFile& Map() { return *Launcher().CommMap; }

  // The pack whose whole output lies at `at` now; 0 when the region's start is as marked, -1 for
  // anything else.
  int PackAt(std::size_t at) const {
    const std::uint8_t* region = ImageMap() + at;
    if (std::all_of(region, region + 4096, [](std::uint8_t b) { return b == kUntouched; })) return 0;
    for (std::uint32_t pack = SKIN_PACK_SETTING; pack <= SKIN_PACK_DYNAMIC; ++pack) {
      if (std::equal(images_[pack].begin(), images_[pack].end(), region)) return static_cast<int>(pack);
    }
    return -1;
  }

  static void Frame(ModeCode code) {
    Map().McuState.ModeCode = code;
    OnMcuFrame();
  }

  std::vector<std::uint8_t> images_[SKIN_PACK_COUNT + 1];
};

TEST_F(FrameBranchTest, EachSwitchDecompressesTheSkinOfTheProgramThatComesOnlyWhenItIsNotThereYet) {
  struct Step {
    ModeCode code;
    int programImages;  // the pack decompressed to the image map's start; 0 none
    int dynamicImages;  // to +0xC00000
  };
  const Step steps[] = {
      {0x10, SKIN_PACK_SETTING, 0},
      {0x20, SKIN_PACK_TUNER, SKIN_PACK_DYNAMIC},
      {0x20, 0, 0},  // the same screen again
      {0x21, 0, 0},  // another screen of Tuner: its skin is there
      {0x10, SKIN_PACK_SETTING, 0},
      {0x50, SKIN_PACK_BLUETOOTH, SKIN_PACK_DYNAMIC},
      {0xE0, SKIN_PACK_MOVIX, 0},
      {0x13, 0, 0},  // a status frame has no skin step
      {0x17, 0, 0},  // nor has a code of no program
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "ModeCode 0x" << std::hex << int{step.code});
    Frame(step.code);
    EXPECT_EQ(PackAt(0), step.programImages);
    EXPECT_EQ(PackAt(DYNAMIC_IMAGES_OFFSET), step.dynamicImages);
    MarkImageMap();
  }
}

TEST_F(FrameBranchTest, TheModeNoticeNamesTheNewCodeItsSkinAndThePreviousCode) {
  struct Step {
    ModeCode code;
    ModeNotice expected;
  };
  const Step steps[] = {
      {0x20, {0x20, SKIN_PACK_TUNER, 0xFF, {}}},
      {0x10, {0x10, SKIN_PACK_SETTING, 0x20, {}}},
      {0x13, {0x10, SKIN_PACK_SETTING, 0x20, {}}},  // unchanged by a status frame
      {0x17, {0x17, 0, 0x13, {}}},                   // no skin
      {0xFE, {0xFE, 6, 0x17, {}}},                   // the navigation screen
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "ModeCode 0x" << std::hex << int{step.code});
    Frame(step.code);
    EXPECT_EQ(std::memcmp(&Map().Notice, &step.expected, sizeof(ModeNotice)), 0)
        << int{Map().Notice.NewModeCode} << " " << int{Map().Notice.SkinIndex} << " "
        << int{Map().Notice.PreviousModeCode};
  }
}

TEST_F(FrameBranchTest, ASwitchPublishesTheShowNoticeAndMakesTheProgramCurrentEvenWithoutItsWindow) {
  Frame(0x20);
  Frame(0x10);
  EXPECT_EQ(Map().PublishedConfig.Head.KindWord | MAILBOX_PENDING, MAILBOX_KIND_SWITCH_NOTICE);
  EXPECT_EQ(Map().PublishedConfig.Head.CommandWord, 0x110u);
  EXPECT_EQ(Launcher().State.CurrentProgram.load(), PROGRAM_SETTING);
  EXPECT_EQ(Launcher().State.PreviousProgram.load(), PROGRAM_TUNER);
  EXPECT_EQ(Launcher().MasterConfig.Head.KindWord, MAILBOX_KIND_NONE) << "the master copy keeps no command";
}

TEST_F(FrameBranchTest, AfterNoProgramModeTheNextProgramIsShownWithoutAHide) {
  Frame(0x20);
  Frame(0x6A);
  EXPECT_EQ(Launcher().State.CurrentProgram.load(), PROGRAM_NONE_AFTER_6A);
  Frame(0x10);
  EXPECT_EQ(Launcher().State.CurrentProgram.load(), PROGRAM_SETTING);
  EXPECT_EQ(Launcher().State.PreviousProgram.load(), PROGRAM_NONE_AFTER_6A);
}

TEST_F(FrameBranchTest, ASkinThatDidNotDecompressIsTriedAgainOnTheNextSwitch) {
  SkinPackEntry& tuner = Launcher().Skins.SkinPackTable[SKIN_PACK_TUNER];
  const std::uint32_t size = tuner.Size;
  tuner.Size = 0;  // no pack: the decompression fails
  Frame(0x20);
  EXPECT_EQ(PackAt(0), 0);
  EXPECT_EQ(Launcher().State.SkinInImageMap.load(), NONE_YET);
  tuner.Size = size;
  Frame(0x21);
  EXPECT_EQ(PackAt(0), SKIN_PACK_TUNER);
  EXPECT_EQ(Launcher().State.SkinInImageMap.load(), SKIN_PACK_TUNER);
}

// Setting played by a thread: on its hide it looks whether the DrawingMutex is free, then answers.
TEST_F(FrameBranchTest, TheProgramInFrontIsHiddenOnceAndBeforeTheDrawingMutexIsTaken) {
  AppSlot& setting = *SlotOf(PROGRAM_SETTING);
  setting.Event = kernel::CreateEvent(u"SETTING_SWITCH_TEST", kernel::ResetMode::Auto, false);
  setting.Ready = 1;
  setting.StartedIndex = PROGRAM_SETTING;
  Frame(0x10);
  ASSERT_EQ(Launcher().State.CurrentProgram.load(), PROGRAM_SETTING);

  const kernel::Handle stop = kernel::CreateEvent(u"", kernel::ResetMode::Manual, false);
  int hides = 0;
  bool mutexFreeAtHide = false;
  std::thread program([&] {
    const kernel::Handle objects[] = {setting.Event, stop};
    while (kernel::WaitForAny(objects, kMustHappenMs) == kernel::kWaitObject0) {
      if (!IsHideCommand(Map().PublishedConfig.Head.CommandWord)) continue;
      ++hides;
      const kernel::Handle mutex = Launcher().Objects.DrawingMutex;
      mutexFreeAtHide = kernel::WaitForObject(mutex, 0) == kernel::kWaitObject0;
      if (mutexFreeAtHide) kernel::ReleaseMutex(mutex);
      kernel::SetEvent(Launcher().SyncEvent);
    }
  });
  Frame(0x20);
  kernel::SetEvent(stop);
  program.join();
  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(mutexFreeAtHide);
  EXPECT_EQ(PackAt(0), SKIN_PACK_TUNER);
  EXPECT_EQ(Launcher().State.CurrentProgram.load(), PROGRAM_TUNER);
}

}  // namespace
}  // namespace corvane_testing
