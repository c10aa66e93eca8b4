// The desktop's audio output: a wave file starts and stops through SDL2's audio (its dummy driver
// here, so that nothing is heard), a file SDL cannot read plays nothing, and while the output is
// off the requests are only recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/kernel/scoped_test_unit.h"
#include "platform/win/sound_output.h"
#include "platform/win/sound_playback.h"

namespace {

// A tenth of a second of silence, 8-bit mono at 8000 Hz.
void WriteWave(const std::filesystem::path& path) {
  std::string out = "RIFF";
  auto put32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto put16 = [&out](std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  put32(36 + 800);
  out += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(8000);
  put32(8000);
  put16(1);
  put16(8);
  out += "data";
  put32(800);
  out += std::string(800, '\x80');
  std::ofstream(path, std::ios::binary) << out;
}

class SoundOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    win::EnableSoundOutput(true);
  }
  void TearDown() override {
    win::StopSoundOutput();
    win::EnableSoundOutput(false);
    win::ForgetSoundRequests();
  }
  kernel::ScopedTestUnit unit_;
};

TEST_F(SoundOutputTest, AWaveStartsAndStopsAndAnUnreadableFilePlaysNothing) {
  const std::filesystem::path folder = std::filesystem::path(unit_.root()) / "NandStore";
  std::filesystem::create_directories(folder);
  WriteWave(folder / "tone.wav");
  std::ofstream(folder / "broken.wav") << "not a wave";
  EXPECT_TRUE(win::StartSoundOutput((folder / "tone.wav").string()));
  win::StopSoundOutput();
  EXPECT_FALSE(win::StartSoundOutput((folder / "broken.wav").string()));
  EXPECT_FALSE(win::StartSoundOutput((folder / "missing.wav").string()));
  // Through the programs' call: the unit path is found below the unit root, and recorded.
  EXPECT_EQ(win::PlaySoundFile(u"\\NandStore\\tone.wav", win::kSoundAsync), 1);
  EXPECT_EQ(win::PlaySoundFile(nullptr, win::kSoundAsync), 1);
  EXPECT_EQ(win::RecordedSoundRequests().size(), 2u);
}

TEST_F(SoundOutputTest, SwitchedOffItPlaysNothing) {
  const std::filesystem::path folder = std::filesystem::path(unit_.root()) / "NandStore";
  std::filesystem::create_directories(folder);
  WriteWave(folder / "tone.wav");
  win::EnableSoundOutput(false);
  EXPECT_FALSE(win::SoundOutputEnabled());
  EXPECT_FALSE(win::StartSoundOutput((folder / "tone.wav").string()));
  setenv("UNIT_SOUND_OUTPUT", "0", 1);
  win::EnableSoundOutput(true);
  EXPECT_FALSE(win::SoundOutputEnabled()) << "the environment switches it off for a whole unit";
  unsetenv("UNIT_SOUND_OUTPUT");
  EXPECT_TRUE(win::SoundOutputEnabled());
}

}  // namespace
