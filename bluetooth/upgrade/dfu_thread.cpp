/*
 * Runs one module upgrade on a thread of its own and decides when a run starts. A run opens the
 * upgrade port, loads an image into the shared buffer of Upgrade(), checks its suffix, drives the
 * engine and reports the outcome, then closes the port on every path. The flags in Upgrade() and
 * Bt() tie the thread to the screen: UpgradeStarted keeps repeated paints from starting more runs,
 * UpgradeWaitsForCard brings up the card notice, and UpgradeRetry changes the starting baud. The
 * module link has to be stopped before a run starts.
 */
#include "bluetooth/upgrade/dfu_thread.h"

#include <cstring>
#include <new>
#include <string>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/launcher_notices.h"
#include "bluetooth/mirror/upload_reception.h"
#include "bluetooth/module/module_link.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/upgrade/dfu_session.h"
#include "bluetooth/upgrade/dfu_suffix.h"
#include "bluetooth/upgrade/draw_upgrade_screen.h"
#include "bluetooth/upgrade/received_image.h"
#include "bluetooth/upgrade/upgrade_port.h"
#include "bluetooth/upgrade/upgrade_state.h"
#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/is_file_exist.h"
#include "platform/fs/file_ops.h"
#include "platform/fs/folder_search.h"
#include "platform/fs/read_only_file.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/thread.h"

namespace bluetooth {
namespace {

constexpr std::uint8_t LAUNCHER_UPGRADE_STATE = 0x03;  // LauncherCommand 0x303
constexpr std::uint8_t MCU_UPGRADE_DONE = 0xF2;
constexpr std::uint32_t DEVICE_ARRIVAL = 0x8000;

std::u16string Number(long long n) { return DebugNumber(n); }

std::u16string Hex(std::uint32_t n) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string text;
  // The loop runs at least once, so 0 gives "0" and not an empty text. 1092 gives "444".
  do {
    text.insert(text.begin(), kDigits[n & 0xF]);
    n >>= 4;
  } while (n != 0);
  return text;
}

// Reads the whole image file into the run's buffer; false with its log line.
bool LoadImageFile(const std::u16string& path) {
  UpgradeState& up = Upgrade();
  fs::ReadOnlyFile file;
  if (!file.Open(path)) {
    DebugOut(u"\r\n[Bluetooth] Creat hDfuFile Error! \r\n");
    return false;
  }
  const std::uint64_t size = file.Length();
  // The bound is checked before the buffer is allocated, so a huge file costs no memory and the
  // size later fits the 32 bits the engine takes.
  if (size > UPLOAD_BOUND_BYTES) {
    DebugOut(u"[Bluetooth] DFU image refused: larger than the upload bound\r\n");
    return false;
  }
  try {
    up.ImageBuffer.assign(static_cast<std::size_t>(size) + 1, 0);
  } catch (const std::bad_alloc&) {
    DebugOut(u"[Bluetooth] DFU image refused: no memory for it\r\n");
    return false;
  }
  std::size_t got = 0;
  // A read may bring less than was asked for, so reading goes on from what has arrived. An end or
  // an error leaves got short, and the partial image is thrown away below.
  while (got < size) {
    const std::ptrdiff_t n = file.Read(up.ImageBuffer.data() + got, static_cast<std::size_t>(size) - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < size) {
    DebugOut(u"DFU Need Size is different to ReadFile Size\n");
    up.ImageBuffer.clear();
    return false;
  }
  up.ImageBuffer.resize(static_cast<std::size_t>(size));
  return true;
}

// Called after a refused or missing image as well as after a run, so it must work on an empty
// buffer. The received image is let go only when this run used it.
void ReleaseImage() {
  UpgradeState& up = Upgrade();
  up.ImageBuffer.clear();
  up.ImageBuffer.shrink_to_fit();
  up.ImageCursor = 0;
  if (up.ReceivedImageUsed) {
    // Released: its memory freed, and a later run looks elsewhere.
    TakeReceivedImage(nullptr);
    up.UploadBufferHeld = 0;
  }
}

// Steps 3 to 5: the image of the run into its buffer; false when there is none to run.
bool TakeImage() {
  UpgradeState& up = Upgrade();
  BtState& bt = Bt();
  // Cleared first, or ReleaseImage would act on the choice of an earlier run.
  up.ReceivedImageUsed = 0;
  if (bt.ReceivedImageReady && up.UploadBufferHeld) {
    up.ReceivedImageUsed = 1;
    return LoadImageFile(std::u16string(OPP_UPGRADE_FILE));
  }
  DfuSleep(1000);
  if (!FindDfuFile(kDfuFolder)) {
    if (!IsFileExist(OPP_UPGRADE_FILE)) {
      // The screen shows the card notice while this is 1, and OnDeviceChange lets a new run start
      // only then.
      bt.UpgradeWaitsForCard = 1;
      DebugOut(u"\r\n[Bluetooth] Get DFUFile Error! \r\n");
      return false;
    }
    // Remembered so that ReportOutcome deletes the saved copy after a success.
    up.OppFileUsed = 1;
    up.UpgradeImagePath = OPP_UPGRADE_FILE;
  }
  DfuSleep(500);
  bt.UpgradeWaitsForCard = 0;
  return LoadImageFile(up.UpgradeImagePath);
}

// The launcher gets 1 after a failure and 0 after a success. Only a run without a link sets the
// retry timer; the other errors return with no timer. The saved file is deleted on success alone,
// so a failed run leaves it for the next one.
void ReportOutcome(std::uint16_t error) {
  UpgradeState& up = Upgrade();
  if (error != 0) {
    SendBtLauncherCommand(LAUNCHER_UPGRADE_STATE, 1);
    if (error == DfuErrNoLink) {
      up.UpgradeRetry = 1;
      SetBtTimer(TIMER_UPGRADE_RETRY, UPGRADE_RETRY_MS);
      DebugOut(u"\r\n[Bluetooth] BandRate Select Error! \r\n");
    }
    return;
  }
  if (Bt().ReceivedImageReady || up.OppFileUsed) fs::RemoveFile(OPP_UPGRADE_FILE);
  SendBtLauncherCommand(LAUNCHER_UPGRADE_STATE, 0);
  const std::uint8_t done[] = {MCU_UPGRADE_DONE};
  WriteMcuCommand(done);
}

// Size and cursor are set before the session starts, because the image is read from the cursor on
// and the screen divides by the size.
void RunTheEngine(std::uint32_t baud) {
  UpgradeState& up = Upgrade();
  DfuEngine& e = Dfu();
  const std::uint32_t size = static_cast<std::uint32_t>(up.ImageBuffer.size());
  up.UpgradeImageSize = size;
  up.ImageCursor = 0;
  StartDfuSession(size, baud, DFU_BAUD, kDfuTxSize, 0);
  if (!up.ReceivedImageUsed) {
    DebugOut(u"\t\tBT_DFU_FileSize=" + Number(size) + u"  OrgBaudRate=" + Number(baud) +
             u" HighSpeedBaudRate=" + Number(DFU_BAUD) + u" tx_size=" + Number(kDfuTxSize) + u" CmdType=0\r\n");
  }
  const std::uint32_t started = DfuTickCount();
  const std::uint16_t error = RunDfuSession();
  const DfuSession& s = e.Session;
  if (error != 0) {
    DebugOut(u"\nError occurs during DFU Progressing\r\n");
    DebugOut(u"\tCurrent Stage is " + Number(s.State) + u"\r\n");
    DebugOut(u"\tCurrent EVENT is " + Number(s.Event) + u"\r\n");
    DebugOut(u"\tError Code is 0x" + Hex(error) + u"\r\n");
    // The advanced code is logged only for a run that ended with the error event.
    if (s.Event == kEventError) DebugOut(u"\t\tAdvErrCode is " + Number(s.AdvErrCode) + u"\r\n");
  } else {
    // Done first: the receive thread's figure of a late byte gives way to the whole image's.
    up.UpgradeDone = 1;
    up.UpgradeProgress = up.UpgradeImageSize.load();
    up.UpgradeRetry = 0;
    DebugOut(u"\nDevice Upgrade Completed !!, total time:" + Number(TickDifference(started, DfuTickCount()) / 1000) +
             u" sec\r\n\r\n\r\n");
  }
  ReleaseImage();
  ReportOutcome(error);
}

}  // namespace

// Both strings must end in a zero. The shorter one stops the loop, as its zero differs from the
// other's character. Case counts, so ".Dfu" equals neither ending sought below.
bool WideStringEquals(const char16_t* a, const char16_t* b) {
  for (;; ++a, ++b) {
    if (*a != *b) return false;
    if (*a == 0) return true;
  }
}

bool FindDfuFile(std::u16string_view folder) {
  UpgradeState& up = Upgrade();
  up.UpgradeImagePath.clear();
  const std::u16string root(folder);
  // The folder search needs the folder itself: a card without it cannot be searched.
  bool isFolder = false;
  for (fs::FolderSearch parent(root); parent.HasMatch(); parent.Next()) {
    if (parent.Current().isFolder) isFolder = true;
  }
  if (!isFolder) return false;
  for (fs::FolderSearch search(root + u"\\*.*"); search.HasMatch(); search.Next()) {
    const fs::FoundEntry& entry = search.Current();
    if (entry.name.empty() || entry.name[0] == u'.' || entry.isFolder) continue;
    if (entry.name.size() < 4) continue;
    // The length check above keeps this pointer inside the name: "A.DFU" has 5 characters, so the
    // tail starts at index 1.
    const char16_t* tail = entry.name.c_str() + entry.name.size() - 4;
    if (WideStringEquals(tail, u".DFU") || WideStringEquals(tail, u".dfu")) {
      up.UpgradeImagePath = root + u"\\" + entry.name;
      return true;
    }
  }
  return true;
}

std::uint32_t DfuThread(std::uintptr_t) {
  UpgradeState& up = Upgrade();
  // The flag is set by a run that found no link and cleared by a successful one, so the runs
  // between them start at the retry baud.
  const std::uint32_t baud = up.UpgradeRetry ? DFU_RETRY_BAUD : DFU_BAUD;
  up.UpgradePercent = 0;
  SelectDfuCommandSet(0);
  up.TxEmpty.reset(kernel::CreateEvent(u"", kernel::ResetMode::Manual, false));
  up.Ring.Clear();
  Dfu().Port = &UpgradePortOps();
  // The ring is emptied and the engine given its port and buffers before the port opens, so that
  // the first bytes received find them ready.
  BindDfuBuffers(&up.Ring, up.FrameBuffer, up.TxPacket, up.AckPacket);
  OpenDfuPort(baud, &up.Ring);
  if (TakeImage()) {
    const char16_t* why = u"";
    if (HasValidDfuSuffix(up.ImageBuffer, &why)) {
      RunTheEngine(baud);
    } else {
      DebugOut(std::u16string(u"[Bluetooth] DFU image refused: ") + why + u"\r\n");
      ReleaseImage();
    }
  } else {
    ReleaseImage();
  }
  CloseDfuPort();
  return 0;
}

// Blocks the caller until the run is over. The handle is dropped afterwards, so a second call does
// nothing.
void JoinDfuThread() {
  UpgradeState& up = Upgrade();
  if (up.DfuThreadHandle) up.DfuThreadHandle->Join();
  up.DfuThreadHandle.reset();
}

int StartDfuThread() {
  // At most one run may exist, since runs share the port, the ring and the image buffer.
  JoinDfuThread();
  UpgradeState& up = Upgrade();
  const std::uintptr_t window = App().MainWindow;
  up.DfuThreadHandle = std::make_unique<kernel::Thread>();
  if (!up.DfuThreadHandle->Start([window](std::stop_token) { return DfuThread(window); })) {
    // A thread that did not start must not be left for JoinDfuThread to join.
    up.DfuThreadHandle.reset();
    DebugOut(u"\r\n[Bluetooth]======Create hDFUThread Failed!=======\r\n");
    return 0;
  }
  return 1;
}

void PaintUpgradeScreen() {
  BtState& bt = Bt();
  if (bt.Status.HfState & 1) {
    // Cleared so that later paints do not send the notice again. The length 11 counts the nine
    // characters, CR and LF without the closing zero.
    bt.Status.HfState = 0;
    SendMirrorCommand("h#nafwwce\r\n", 11, 1);
  }
  DrawBtUpgradeScreen();
  if (bt.UpgradeStarted) return;
  kernel::SetThreadPriorityLevel(kernel::CurrentThreadId(), 3);
  // Nothing else may write to the module while the upgrade has its port.
  StopModuleLink();
  SendBtLauncherCommand(LAUNCHER_UPGRADE_STATE, 1);
  // Reset before the thread starts, or the screen would go on showing the 100 percent of an
  // earlier success.
  Upgrade().UpgradeDone = 0;
  StartDfuThread();
  bt.UpgradeStarted = 1;
}

void OnUpgradeRetryTimer() {
  // The timer is stopped first so that one failure brings one retry.
  KillBtTimer(TIMER_UPGRADE_RETRY);
  StopModuleLink();
  StartDfuThread();
}

void OnDeviceChange(std::uint32_t, win::WParam event) {
  if (event != DEVICE_ARRIVAL) return;
  BtState& bt = Bt();
  if (bt.UpgradeWaitsForCard == 1) {
    // The next paint then starts a new run. The waiting flag itself stays 1 until TakeImage has
    // found a file.
    bt.UpgradeStarted = 0;
    DebugOut(u"\r\n[Bluetooth] Into SD OK==\r\n");
  }
  DebugOut(u"\r\n[Bluetooth] Into SD==\r\n");
}

}  // namespace bluetooth
