#pragma once
// BlueTooth's frame: the receive side (the AppCommandBlock commands, the show, the ModeCode table,
// the steering-wheel keys), the window thread's frame poll, the screens and the pen stores.
#include <cstdint>

#include "framework/comm_map_layout.h"
#include "framework/program_shell.h"

namespace bluetooth {

inline constexpr std::uint32_t SCREEN_NONE = 0;
inline constexpr std::uint32_t SCREEN_MAIN = 4;
inline constexpr std::uint32_t SCREEN_UPGRADE = 5;

// Byte n of a frame inside its length (byte 0 + 1); 0 past it.
std::uint8_t FrameField(const McuStateRecord& frame, std::size_t n);
// The ModeCode and the source type (byte 0x19) of the microcontroller's current frame in
// "CommMapFile"; before the map exists, the last ones the receive side took.
std::uint8_t FrameModeCode();
std::uint8_t FrameSourceType();

void SetScreen(std::uint32_t screen, int force);
void PaintCurrentScreen();
// The main-screen entry (enter_main_screen.cpp): the view by the frame, then a search or the link
// and list queries.
void EnterMainScreen();

// Receive-thread hooks.
void OnShow(const SystemConfig& config);
void OnHide();
void OnFrame(const McuStateRecord& frame);
void OnAppCommand(std::uint32_t command, const SystemConfig& image);

// Window-thread hooks.
void FramePoll();
void OnPenDown(win::WParam flags, PenPoint point);
void OnPenUp(win::WParam flags, PenPoint point);
void OnPenMove(win::WParam flags, PenPoint point);

// The pairing reset of the microcontroller's ModeCode 0x13 (poll) and of the AppCommandBlock:
// taken once per run with one exchange of ResetDone. The path is the file each deletes.
void PairingReset(const char16_t* deletedFile, bool directWrite);

}  // namespace bluetooth
