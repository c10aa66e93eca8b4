/*
 * Decides at start-up whether an update waits on the card. The search patterns are built once from
 * the software name, then the request byte in the shared map is checked, and only with a request
 * are the patterns tried in repeated rounds. The master copy's flag follows the request, not the
 * find.
 */
#include "corvane/start_up/upgrade_folders.h"

#include <string>
#include <string_view>
#include <vector>

#include "corvane/launcher_shared.h"
#include "platform/fs/folder_search.h"
#include "platform/kernel/clock.h"
#include "services/os_version.h"

namespace {

// Without a software name the application folder would be the card itself, where any file would
// count as an update: then only the two firmware folders are looked at.
std::vector<std::u16string> UpgradePatterns() {
  char16_t name[UPGRADE_NAME_UNITS] = {};
  GetOSVersion(name, UPGRADE_NAME_UNITS);
  const std::u16string_view folder(name);
  // Without an "@" the whole name is the prefix; "604@@ARM" gives "604".
  const std::u16string prefix(folder.substr(0, folder.find(u'@')));
  const std::u16string card = u"\\Storage Card\\";
  std::vector<std::u16string> patterns = {card + prefix + u"@@MCU\\*.bin", card + prefix + u"@@BT\\*.dfu"};
  if (!folder.empty()) patterns.push_back(card + std::u16string(folder) + u"\\*.*");
  return patterns;
}

bool AnyMatches(const std::vector<std::u16string>& patterns) {
  for (const std::u16string& pattern : patterns) {
    if (fs::FolderSearch(pattern).HasMatch()) return true;
  }
  return false;
}

}  // namespace

int ScanUpgradeFolders() {
  const std::vector<std::u16string> patterns = UpgradePatterns();
  LauncherShared& shared = Launcher();
  std::uint32_t& flags = shared.MasterConfig.FlagWord;
  // Cleared before the map is checked, so a flag from an earlier run cannot survive a start
  // without a request.
  flags &= ~SYSFLAG_UPGRADE_REQUEST;
  if (!shared.CommMap || shared.CommMap->McuState.LengthMinusOne != MCU_UPGRADE_REQUEST_MARK) return 0;
  flags |= SYSFLAG_UPGRADE_REQUEST;
  for (std::uint32_t round = 1; round <= UPGRADE_SCAN_ROUNDS; ++round) {
    if (AnyMatches(patterns)) return 1;
    if (round < UPGRADE_SCAN_ROUNDS) kernel::Sleep(UPGRADE_SCAN_PAUSE_MS);
  }
  return 0;
}
