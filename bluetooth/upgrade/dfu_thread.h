#pragma once
// One module upgrade run on its own thread: the image (the received one, the storage card's, the
// saved copy), the upgrade port, the engine, the logs and the reports to the launcher and the
// microcontroller; and the three ways a run starts: the first paint of the upgrade screen, the
// retry timer, a storage card arriving while the upgrade waits for one.
#include <cstdint>
#include <string_view>

#include "platform/win/messages.h"

namespace bluetooth {

// Starts DfuThread (an ended earlier one joined first); 1, or 0 with its log line.
int StartDfuThread();
std::uint32_t DfuThread(std::uintptr_t window);
// Joins the run's thread if there is one (tests, the program's end).
void JoinDfuThread();

// True when the folder could be searched; UpgradeImagePath is then its first *.DFU or *.dfu file,
// empty when none matched.
bool FindDfuFile(std::u16string_view folder);
bool WideStringEquals(const char16_t* a, const char16_t* b);

// Each paint of screen 5: the mirror notice, the screen, and the first time the start of a run.
void PaintUpgradeScreen();
// Timer 34: the retry after a run that found no link.
void OnUpgradeRetryTimer();
// The storage-card hook of the window procedure.
void OnDeviceChange(std::uint32_t message, win::WParam event);

}  // namespace bluetooth
