/*
 * Polls once per call for the end of the kept navigation process and then undoes what a successful
 * start had set: slot, program in front, saved flag and running state. The microcontroller is told
 * last, after the state is consistent again.
 */
#include "corvane/navi/navi_watch.h"

#include <string>

#include "corvane/front_program.h"
#include "corvane/launcher_devices.h"
#include "corvane/launcher_shared.h"
#include "corvane/master_flags.h"
#include "corvane/navi/navi_processes.h"
#include "corvane/system_config.h"
#include "framework/debug_out.h"
#include "platform/win/platform_calls.h"

namespace {

// The platform call when the navigation program ended; its role lies outside the suite.
constexpr std::uint32_t kNaviEndedCall[] = {0, 0x40A, 1, 0};
// [FE 12]: the navigation program ended.
constexpr std::uint8_t MCU_CMD_NAVI_ENDED[] = {0xFE, 0x12};

}  // namespace

void WatchNaviProcess() {
  LauncherState& state = Launcher().State;
  if (state.NaviStartRequested != 0) return;
  std::uint32_t exitCode = 0;
  if (!NaviProcessEnded(&exitCode)) return;

  DebugOut(u"\r [CORVANE] m_dwCurNaviProcessId be closed!!!! " + DebugNumber(static_cast<std::int32_t>(exitCode)) +
           u"\r\n");
  // The exit code is already read, as this closes the handle. With the id at 0, NaviProcessEnded
  // returns false on the next frame, so one end is reported once.
  ForgetNaviProcess();
  ReplaceCurrentProgram(PROGRAM_NAVIGATION, PROGRAM_NONE);
  SetMasterFlag(SYSFLAG_NAVI_STARTED, false);
  SaveSystemConfig();
  win::PlatformCall(kNaviEndedCall[0], kNaviEndedCall[1], kNaviEndedCall[2], kNaviEndedCall[3]);
  state.NaviRunning = 0;
  state.NaviStartRequested = 0;
  SendMcuCommand(MCU_CMD_NAVI_ENDED);
}
