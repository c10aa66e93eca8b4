/*
 * Starts the copier's dialog and animates its spinner. WM_INITDIALOG runs the start-up, which maps
 * the boot arguments, opens the device and shared memory, and creates the sync objects before it
 * starts the threads that share the dialog's state. The boot mode read early on decides whether
 * spinner images and a progress thread exist at all. Each spinner timer message then draws one
 * frame and signals the UI event.
 */
#include "refitter/ce_shell_dlg.h"

#include <cstdio>
#include <cstring>

#include "platform/devices/device.h"
#include "platform/kernel/bsp_args.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"
#include "platform/kernel/event.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/win/dialogs.h"
#include "platform/win/message_box.h"
#include "platform/win/platform_calls.h"
#include "platform/win/resources.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"
#include "refitter/boot_mode.h"
#include "refitter/refitter_images.h"
#include "refitter/spinner_paint.h"

namespace refitter {
namespace {

constexpr std::uint32_t kCommMapBytes = 4096;
constexpr std::uint32_t kEscapeUpdateStart = 0x1975;
constexpr int kProgressPriority = 3;
constexpr int kWorkerPriority = 0;

void Log(const char* text) { kernel::DebugPrint(text); }

kernel::Thread* StartThread(std::uint32_t (*body)(), int priority) {
  // Never destroyed: the threads run as long as the program.
  auto* thread = new kernel::Thread;
  // The thread is created suspended, so its priority is in place before the body's first
  // instruction. The stop token is ignored, so a body ends only by returning.
  thread->Start([body](std::stop_token) { return body(); }, true);
  thread->SetPriority(priority);
  thread->Resume();
  return thread;
}

// Step 6: "CommMapFile", opened and never used further.
int OpenSharedMemory(CCeShellDlg& dialog) {
  dialog.CommMapFile = kernel::CreateSection(u"CommMapFile", kCommMapBytes);
  // Either failure shows a box and gives 0, which ends the start-up before any thread is started.
  if (dialog.CommMapFile == kernel::kNoHandle) {
    win::ShowMessageBox(dialog.Window, u"CreateFileMapping Failed!", u"", win::MB_OK);
    return 0;
  }
  dialog.CommMapView = static_cast<const std::uint8_t*>(kernel::MapSection(dialog.CommMapFile));
  if (dialog.CommMapView == nullptr) {
    win::ShowMessageBox(dialog.Window, u"MapViewOfFile failed!", u"", win::MB_OK);
    return 0;
  }
  return 1;
}

}  // namespace

CCeShellDlg& Dialog() {
  static CCeShellDlg* dialog = new CCeShellDlg;  // never destroyed: its threads outlive main
  return *dialog;
}

std::uint32_t BootMode(const CCeShellDlg& dialog) {
  std::uint32_t mode = 0;
  // Copied bytewise because BspArgs is a plain byte pointer. While the area is unmapped the mode
  // is 0, which matches neither named boot mode and so selects the fixed package path.
  if (dialog.BspArgs) std::memcpy(&mode, dialog.BspArgs + kernel::kBspBootModeOffset, sizeof mode);
  return mode;
}

int OnInitDialog(win::Hwnd window) {
  CCeShellDlg& dialog = Dialog();
  // Stored first, since the failure boxes of step 6 use it as their owner.
  dialog.Window = window;
  // 1. The icons.
  dialog.Icon = win::LoadIconResource(win::ProgramInstance(), IDR_MAINFRAME);
  win::DefaultDialogProc(window, win::WM_SETICON, win::ICON_BIG, dialog.Icon);
  win::DefaultDialogProc(window, win::WM_SETICON, win::ICON_SMALL, dialog.Icon);
  // 2. The boot argument area: one platform call maps it.
  dialog.BspArgs = kernel::MapBspArgs();
  if (dialog.BspArgs == nullptr) {
    Log("[CCeShellDlg]::BSP Common Argument Are VirtualCopy failed!\r\n");
    // A return here leaves the dialog without threads or placement: the size, the full-screen
    // placement and the worker all come later.
    return 0;
  }
  // 3.
  const std::uint32_t bootMode = BootMode(dialog);
  // The longest text is 32 characters with eight hex digits, and the device error line also fits,
  // so 64 bytes are enough for both uses.
  char line[64];
  std::snprintf(line, sizeof line, "[Refitter] BOOTMODE=%x' \r\n", bootMode);
  Log(line);
  dialog.ScreenWidth = win::SystemMetric(win::SM_CXSCREEN);
  dialog.ScreenHeight = win::SystemMetric(win::SM_CYSCREEN);
  const bool silent = IsSilentRun(bootMode);
  // 4.
  if (!silent) {
    for (int k = 0; k < kSpinnerFrames; ++k) {
      // Frames are loaded by consecutive resource ids, so the images must stay numbered without
      // gaps in playing order. In a silent run the array keeps its empty bitmaps.
      dialog.Spinner[k] = win::LoadBitmapResource(win::ProgramInstance(), IDB_SPINNER_FIRST + k);
    }
  }
  // 5.
  dialog.IrcomDataEvent = kernel::CreateEvent(u"IRCOM_data", kernel::ResetMode::Auto, false);
  dialog.Irc1 = devices::OpenDevice(u"IRC1:");
  if (dialog.Irc1 == devices::kInvalidDevice) {
    std::snprintf(line, sizeof line, "Error %d opening device '%s' \r\n", static_cast<int>(kernel::LastError()), "IRC1:");
    // A missing device is only logged and the start-up goes on, so Irc1 can still be
    // kInvalidDevice when the threads run.
    Log(line);
  }
  // 6.
  if (!OpenSharedMemory(dialog)) return 0;
  // 7.
  dialog.FirstPaint = 1;
  // The event and the mutex must exist before step 8, as a thread may use the shared dialog as
  // soon as it is resumed.
  dialog.UiEvent = kernel::CreateEvent(u"", kernel::ResetMode::Auto, false);
  dialog.DrawingMutex = G2D_CreateMutex();
  // 8.
  if (!silent) dialog.Progress = StartThread(ProgressThread, kProgressPriority);
  // Started in silent runs too, while Progress stays null there.
  dialog.Worker = StartThread(RefitterThreadProc, kWorkerPriority);
  // 9.
  win::SendDisplayEscape(win::GetDeviceContext(win::kNoWindow), kEscapeUpdateStart, 0, nullptr, 0, nullptr);
  // 10.
  win::PlaceWindow(window, win::HWND_TOPMOST, 0, 0, dialog.ScreenWidth, dialog.ScreenHeight, win::SWP_SHOWWINDOW);
  // Reached even if the device failed to open; only the boot area and the shared memory make the
  // result 0.
  return 1;
}

void OnTimer(std::uintptr_t id) {
  CCeShellDlg& dialog = Dialog();
  if (id == kSpinnerTimer) {
    const win::DeviceContext context = win::GetDeviceContext(dialog.Window);
    // The step is read once, so the frame drawn and the next step agree. After the last frame it
    // wraps to 0.
    const std::uint32_t step = dialog.SpinnerStep;
    DrawSpinnerFrame(context, dialog.Spinner[step % kSpinnerFrames]);
    win::ReleaseDeviceContext(dialog.Window, context);
    dialog.SpinnerStep = (step + 1) % kSpinnerFrames;
    // Signalled after the device context is released. The event resets itself, so one signal lets
    // one waiter through.
    kernel::SetEvent(dialog.UiEvent);
  }
}

win::LResult WindowProc(win::Hwnd window, std::uint32_t message, win::WParam wParam, win::LParam lParam) {
  switch (message) {
    case win::WM_INITDIALOG: return OnInitDialog(window);
    // Reports the background as erased, so the default handling does not paint over the dialog's
    // picture between frames.
    case win::WM_ERASEBKGND: return 1;
    // The timer message still goes on to the default procedure afterwards, while the two cases
    // above return their own result.
    case win::WM_TIMER: OnTimer(wParam); break;
    default: break;
  }
  return win::DefaultDialogProc(window, message, wParam, lParam);
}

// Disabling does more than block input: EnableWindowInput also drops a captured pen press and
// passes activation on. Enabling again restores neither.
void DisableDialog() { win::EnableWindowInput(Dialog().Window, false); }
void EnableDialog() { win::EnableWindowInput(Dialog().Window, true); }

}  // namespace refitter
