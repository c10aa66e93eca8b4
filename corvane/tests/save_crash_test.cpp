// A launcher killed while it saves the SystemConfig: the next start finds the old file or the new
// one, whole, never a part of either, and loads it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <thread>

#include "corvane/system_config.h"
#include "corvane/tests/launcher_fixture.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_read.h"

namespace corvane_testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const SystemConfig& config) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&config);
  return {bytes, bytes + sizeof config};
}

// Two configurations that differ in every field a save carries.
SystemConfig Image(std::uint32_t which) {
  SystemConfig config{};
  config.LanguageIndex = which;
  std::fill(std::begin(config.NaviPath), std::end(config.NaviPath) - 1, static_cast<char16_t>(u'a' + which));
  config.FlagWord = 0x04000000u | which << 28;
  config.ColourIndex = which + 1;
  config.BackgroundIndex = which + 2;
  config.DynamicColourIndex = which + 3;
  config.DisplayLevel = which + 1;
  return config;
}

class SaveCrashTest : public LauncherTest {};

TEST_F(SaveCrashTest, KilledMidSaveLeavesTheOldFileOrTheNewOne) {
  const std::string path = root() + "/NandStore/SysData.dat";
  const Bytes old = BytesOf(Image(0));
  const Bytes fresh = BytesOf(Image(1));
  std::mt19937 random(20141216);
  std::uniform_int_distribution<int> killAfterUs(0, 4000);

  constexpr int kRounds = 120;
  int sawOld = 0;
  int sawNew = 0;
  for (int round = 0; round < kRounds; ++round) {
    Launcher().MasterConfig = Image(0);
    ASSERT_EQ(SaveSystemConfig(), 1);

    // The saving launcher: nothing but saves, the new image and the old one in turn, until killed
    // at a random point, most likely in the middle of one. It tells when its first save is done,
    // so that the kill falls among the saves and not in its start.
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      ::close(started[0]);
      for (std::uint32_t i = 1;; ++i) {
        Launcher().MasterConfig = Image(i % 2);
        SaveSystemConfig();
        if (i == 1) {
          [[maybe_unused]] const ssize_t told = ::write(started[1], "s", 1);
          ::close(started[1]);
        }
      }
    }
    ::close(started[1]);
    char told = 0;
    ASSERT_EQ(::read(started[0], &told, 1), 1);
    ::close(started[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs(random)));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);

    const std::optional<Bytes> found = fs::ReadWholeFile(path, 4096);
    ASSERT_TRUE(found) << "round " << round << ": no file";
    ASSERT_TRUE(*found == old || *found == fresh) << "round " << round << ": " << found->size() << " bytes";
    (*found == old ? sawOld : sawNew)++;

    // The next start loads it whole.
    Launcher().MasterConfig = SystemConfig{};
    EXPECT_EQ(LoadSystemConfig(), 1) << "round " << round;
    EXPECT_EQ(Launcher().MasterConfig.LanguageIndex, *found == old ? 0u : 1u) << "round " << round;
    EXPECT_TRUE(std::filesystem::exists(path)) << "round " << round << ": a whole file is never deleted";

    // What a killed writer leaves beside it is only its temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(root() + "/NandStore")) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "SysData.dat" || fs::IsReplaceTemporaryName(name)) << name;
    }
  }
  // How the kills fell (both outcomes occur unless the disk is far slower than usual).
  RecordProperty("old_file_found", sawOld);
  RecordProperty("new_file_found", sawNew);
}

}  // namespace
}  // namespace corvane_testing
