/*
 * Moves the launcher's configuration between three places: the master copy in memory, the file and
 * the shared map. Loading lays the file over defaults, corrects the result and publishes it with
 * an empty mailbox head; saving and later publishing start from the master copy as it stands.
 * Without a shared map, publishing is skipped.
 */
#include "corvane/system_config.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>

#include "corvane/launcher_shared.h"
#include "corvane/unit_file.h"
#include "framework/control_block.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"

namespace {

// A view of the object itself, not a copy: reading into it changes the configuration, and the
// struct's layout is the file's format.
std::span<std::uint8_t> BytesOf(SystemConfig& config) {
  return {reinterpret_cast<std::uint8_t*>(&config), sizeof config};
}

// Reads the file's first bytes over the image: how many arrived, or none when the file does not
// open.
std::optional<std::size_t> ReadSysDataOver(SystemConfig& config) {
  const fs::UniqueFd file = OpenUnitFileForReading(SYS_DATA_PATH);
  if (!file) return std::nullopt;
  const std::span<std::uint8_t> bytes = BytesOf(config);
  std::size_t done = 0;
  // One read may bring fewer bytes than asked for, so it goes on until the image is full. An error
  // other than EINTR ends it like the end of the file, and the caller then sees a short count.
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// With a largest value of 5, 5 stays and 9 becomes the replacement.
void LimitIndex(std::uint32_t& index, std::uint32_t largest, std::uint32_t replacement) {
  if (index > largest) index = replacement;
}

// The last unit always stays zero: a tag too long for the field is cut.
void WriteTag(std::span<char16_t> field, std::u16string_view tag) {
  std::fill(field.begin(), field.end(), u'\0');
  std::copy_n(tag.begin(), std::min(tag.size(), field.size() - 1), field.begin());
}

// What a loaded image may not bring: the run-time flags, indices out of range, a path without its
// end, the Bluetooth module's texts of the last run, a mailbox command.
void MakeSound(SystemConfig& config) {
  config.FlagWord &= ~SYSFLAG_RUNTIME_BITS;
  LimitIndex(config.ColourIndex, COLOUR_INDEX_MAX, 0);
  LimitIndex(config.BackgroundIndex, COLOUR_INDEX_MAX, 0);
  LimitIndex(config.DynamicColourIndex, COLOUR_INDEX_MAX, 0);
  LimitIndex(config.LanguageIndex, LANGUAGE_INDEX_MAX, 0);
  LimitIndex(config.DisplayLevel, DISPLAY_LEVEL_MAX, DISPLAY_LEVEL_MAX);
  std::memset(config.BtModuleVersion, 0, sizeof config.BtModuleVersion);
  std::memset(config.BtModuleAddress, 0, sizeof config.BtModuleAddress);
}

}  // namespace

int LoadSystemConfig() {
  LauncherShared& shared = Launcher();
  SystemConfig& master = shared.MasterConfig;
  master.DisplayLevel = DISPLAY_LEVEL_DEFAULT;
  master.FlagWord = SYSFLAG_DEFAULT;

  int result = 1;
  if (const std::optional<std::size_t> read = ReadSysDataOver(master)) {
    // The bytes that did arrive are kept, so they still go through MakeSound below.
    if (*read < sizeof master) {
      fs::RemoveFile(SYS_DATA_PATH);
      result = 0;
    }
    MakeSound(master);
  }
  // Done outside the branch above, so it also holds when no file was read.
  master.Head = {};
  master.NaviPath[NAVI_PATH_UNITS - 1] = 0;
  WriteTag(master.MirrorBoxVersionTag, MIRROR_BOX_VERSION_TAG);
  WriteTag(master.SuiteVersionTag, SUITE_VERSION_TAG);
  if (shared.CommMap) PostMailbox(shared.CommMap->PublishedConfig, master, master.Head);
  return result;
}

int SaveSystemConfig() {
  return fs::ReplaceFileAtomically(SYS_DATA_PATH, BytesOf(Launcher().MasterConfig)) ? 1 : 0;
}

void PublishSystemConfig() {
  LauncherShared& shared = Launcher();
  if (shared.CommMap) PublishMailboxImage(shared.CommMap->PublishedConfig, shared.MasterConfig);
}
