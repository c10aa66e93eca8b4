// The worker: the package read, checked and installed as one, and the microcontroller told.
#include <cstdio>

#include "platform/devices/device.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/event.h"
#include "platform/win/platform_calls.h"
#include "refitter/boot_mode.h"
#include "refitter/ce_shell_dlg.h"
#include "refitter/package/package_reader.h"

namespace refitter {
namespace {

constexpr std::uint32_t kEscapeSilentUpdateDone = 0x1AF5;
constexpr std::uint32_t kFirstPaintMs = 500;

}  // namespace

// Runs the whole upgrade once and reports through the dialog's fields, which the progress thread
// reads. A package that fails to open does not end it early: the microcontroller is still told and
// the end state still set.
std::uint32_t RefitterThreadProc() {
  CCeShellDlg& dialog = Dialog();
  const bool silent = IsSilentRun(BootMode(dialog));
  CreateProgramFolders();
  PackageReader reader;
  InitPackageReader(reader);
  if (silent) reader.chunkSize = kSilentChunkSize;
  const std::string path = PackagePathFor(BootMode(dialog));
  const bool opened = OpenPackage(reader, path.c_str()) == 1;
  // The counts are stored before the event below wakes the progress screen.
  dialog.TotalFiles = reader.total;
  dialog.FilesDone = reader.done;
  if (!silent) {
    // Lets the progress thread draw its first screen, and gives it half a second before the
    // copying starts. A silent run skips both.
    kernel::SetEvent(dialog.UiEvent);
    kernel::Sleep(kFirstPaintMs);
  }
  char line[96];
  std::snprintf(line, sizeof line, "\r+++[RefitterThreadProc] %d %d \r\n", static_cast<int>(reader.total),
                static_cast<int>(reader.done));
  kernel::DebugPrint(line);
  // Called once also for an empty package; any result but 1 ends the run.
  int result = 0;
  do {
    result = ExtractNextFile(reader);
    dialog.FilesDone = reader.done;
  } while (result == 1 && reader.done < reader.total);
  // An opened package without files counts as installed. One with files needs the reader's own
  // mark, not just a finished loop.
  const bool installed = opened && (reader.total == 0 || reader.installed);
  kernel::DebugPrint("\r+++[RefitterThreadProc] ---END---\r\n");
  if (silent) {
    win::SendDisplayEscape(win::GetDeviceContext(win::kNoWindow), kEscapeSilentUpdateDone, 0, nullptr, 0, nullptr);
  }
  devices::WriteDevice(dialog.Irc1, kUpgradeDoneCommand, sizeof kUpgradeDoneCommand, nullptr);
  ClosePackage(reader);
  // Installed is written before WorkerFinished, because the progress thread picks the end text
  // from it once it sees WorkerFinished.
  dialog.Installed = installed ? 1 : 0;
  dialog.WorkerFinished = 1;
  return 0;
}

}  // namespace refitter
