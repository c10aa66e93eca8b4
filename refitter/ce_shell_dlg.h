#pragma once
// The copier's dialog: its start-up, the spinner's timer and the state the dialog, the progress
// thread and the worker share. The threads share it without locks: every field another thread
// reads is a byte or an aligned 32-bit word written whole.
#include <atomic>
#include <cstdint>

#include "platform/devices/device.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/thread.h"
#include "platform/pixbase/pix_rect.h"
#include "platform/win/bitmaps.h"
#include "platform/win/device_context.h"
#include "platform/win/messages.h"

namespace refitter {

inline constexpr std::uintptr_t kSpinnerTimer = 1;
inline constexpr std::uint32_t kSpinnerPeriodMs = 80;
inline constexpr int kSpinnerX = 330, kSpinnerY = 187;

struct CCeShellDlg {
  std::uint8_t* BspArgs = nullptr;
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  std::atomic<std::uint32_t> TotalFiles{0};
  std::atomic<std::uint32_t> FilesDone{0};
  std::atomic<std::uint32_t> SpinnerStep{0};
  kernel::Handle IrcomDataEvent = kernel::kNoHandle;
  devices::DeviceHandle Irc1 = devices::kInvalidDevice;
  kernel::Handle CommMapFile = kernel::kNoHandle;
  const std::uint8_t* CommMapView = nullptr;
  std::atomic<std::uint8_t> FirstPaint{0};
  kernel::Handle UiEvent = kernel::kNoHandle;
  kernel::Handle DrawingMutex = kernel::kNoHandle;
  win::Bitmap Spinner[8] = {};
  std::uint32_t Icon = 0;
  kernel::Thread* Worker = nullptr;
  kernel::Thread* Progress = nullptr;
  // Ours: the dialog's window; the worker's end, and whether it installed the package (or found an
  // empty one); whether the end screen is shown.
  win::Hwnd Window = win::kNoWindow;
  std::atomic<std::uint8_t> WorkerFinished{0};
  std::atomic<std::uint8_t> Installed{0};
  std::atomic<std::uint8_t> EndShown{0};
};

// The one dialog of the process.
CCeShellDlg& Dialog();

std::uint32_t BootMode(const CCeShellDlg& dialog);

// The start-up in ten steps; 1 when it ran through, 0 when the boot argument area or the shared
// memory failed (the dialog stays up and nothing is installed).
int OnInitDialog(win::Hwnd window);
void OnTimer(std::uintptr_t id);
win::LResult WindowProc(win::Hwnd window, std::uint32_t message, win::WParam wParam, win::LParam lParam);
void DisableDialog();
void EnableDialog();

// Text in "Tahoma" 40 x 12, weight 200, quality 5, transparent, centred in `rect` (format 0x105):
// red (245, 0, 0) with flags bit 0, else white; with flags bit 7 the rectangle is moved to the
// origin first. Returns 1.
inline constexpr std::uint32_t kTextRed = 0x01;
inline constexpr std::uint32_t kTextAtOrigin = 0x80;
int DrawCenteredText(win::DeviceContext context, std::u16string_view text, std::uint32_t flags, PixRect rect);

// The progress thread's body and the worker's.
std::uint32_t ProgressThread();
std::uint32_t RefitterThreadProc();

// The end command written to "IRC1:" at the end of every run.
inline constexpr std::uint8_t kUpgradeDoneCommand[] = {0x6B, 0x00};

}  // namespace refitter
