// Every program shell starts as the launcher starts it, finishes the start-up handshake at its own
// point, paints its first screen when a frame of its own ModeCode brings it to the front, and answers
// the hide that sends it away.
#include "tests/unit_launcher.h"

namespace unit_testing {
namespace {

struct ProgramCase {
  const char* name;
  ProgramIndex index;
  ModeCode mode;
  std::u16string_view title;
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

const ProgramCase kPrograms[] = {
    {"Setting", PROGRAM_SETTING, 0x10, u"Setting"},
    {"Tuner", PROGRAM_TUNER, 0x20, u"Tuner"},
    {"BlueTooth", PROGRAM_BLUETOOTH, 0x50, u"Bluetooth"},
    {"Movix", PROGRAM_MOVIX, 0xE3, u"Movix"},
    {"Demo", PROGRAM_DEMO, 0x19, u"Demo"},
};

class ProgramStartTest : public UnitLauncherTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(ProgramStartTest, StartsShowsItsFirstScreenAndAnswersTheHide) {
  const ProgramCase& program = GetParam();
  StartProgram(program.index);
  const auto window = win::QueryWindow(SlotOf(program.index)->Window);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->title, program.title);
  EXPECT_FALSE(window->shown) << "parked by the launcher after the handshake";

  StartFrames();
  if (program.mode != 0x10) {
    ASSERT_EQ(TakeFrame(), 0x10);  // the main menu: no program of these shows it
    simulator_.SetMode(program.mode);
    ASSERT_EQ(TakeFrame(), program.mode);
  } else {
    ASSERT_EQ(TakeFrame(), 0x10);
  }
  if (program.index == PROGRAM_MOVIX) {
    // The camera view without its camera: the OSD layer over the screen.
    ASSERT_TRUE(OsdLayerComesUp());
  } else {
    ASSERT_TRUE(ScreenBecomes(FirstScreen(program.title)));
  }
  EXPECT_EQ(SendHideToApp(program.index), 1);
  EXPECT_TRUE(LogLinesWith("APP exit").empty());
}

INSTANTIATE_TEST_SUITE_P(Unit, ProgramStartTest, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace unit_testing
