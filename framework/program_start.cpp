/*
 * Runs WinMain between its set-up and the ending of the threads. The program table is installed
 * first because WinMain gets no reference to it.
 */
#include "framework/program_start.h"

#include <string>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/receive_frame_thread.h"
#include "framework/redraw_thread_slot.h"
#include "framework/sd_card_scan.h"
#include "framework/win_main.h"
#include "platform/win/resources.h"

namespace {

// Widens byte by byte without decoding; the unsigned cast keeps bytes from 0x80 up from being
// sign-extended. Null gives an empty string.
std::u16string Widen(const char* text) {
  std::u16string wide;
  for (; text && *text; ++text) wide.push_back(static_cast<unsigned char>(*text));
  return wide;
}

}  // namespace

int StartProgramShell(const ProgramShell& program, int argc, char** argv) {
  UseProgramShell(program);
  win::RegisterProgramResources(program.Title);
  // The launcher passes one argument, the image map's address in hexadecimal digits.
  const std::u16string commandLine = argc > 1 ? Widen(argv[1]) : std::u16string();
  const int result = WinMain(win::ProgramInstance(), 0, commandLine, win::SW_SHOWNORMAL);
  ShutdownProgramShell();
  return result;
}

void ShutdownProgramShell() {
  StopReceiveFrameThread();
  StopRedrawThread();
  StopSdCardScan();
}

void ResetProgramShell() {
  // Must come before the resets: stopping the receive thread signals the event held in the comm
  // link.
  ShutdownProgramShell();
  ResetSdCardScan();
  ResetReceiveState();
  ResetCommLink();
  ResetAppState();
  RedrawSlot() = RedrawSlotState{};
}
