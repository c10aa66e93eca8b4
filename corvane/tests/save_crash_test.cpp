// A launcher killed while it saves the SystemConfig: the next start finds the old file or the new
// one, whole, never a part of either, and loads it.
#include <gtest/gtest.h>

#include <filesystem>

#include "corvane/system_config.h"
#include "corvane/tests/launcher_fixture.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_read.h"
#include "platform/fs/tests/kill_harness.h"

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
  int sawOld = 0;
  int sawNew = 0;
  // The saving launcher does nothing but save, the new image and the old one in turn; after each
  // kill the next start finds one of them whole and loads it.
  fs::testing::ExpectNoDamage({
      .rounds = fs::testing::KillRounds(120),
      .seed = 20141216,
      .prepare =
          [&] {
            Launcher().MasterConfig = Image(0);
            SaveSystemConfig();
          },
      .write =
          [&](unsigned n) {
            Launcher().MasterConfig = Image((n + 1) % 2);
            SaveSystemConfig();
          },
      .check =
          [&]() -> std::string {
            std::string fault = fs::testing::FindFileFault(path, {old, fresh});
            if (!fault.empty()) return fault;
            const bool isOld = *fs::ReadWholeFile(path, 4096) == old;
            (isOld ? sawOld : sawNew)++;
            Launcher().MasterConfig = SystemConfig{};
            if (LoadSystemConfig() != 1) return "the saved file does not load";
            if (Launcher().MasterConfig.LanguageIndex != (isOld ? 0u : 1u)) return "the loaded file is not the one found";
            if (!std::filesystem::exists(path)) return "the load deleted a whole file";
            return {};
          },
  });
  // How the kills fell (both outcomes occur unless the disk is far slower than usual).
  RecordProperty("old_file_found", sawOld);
  RecordProperty("new_file_found", sawNew);
}

}  // namespace
}  // namespace corvane_testing
