#pragma once
// The launcher's switching state, set at start-up and then kept by the switching, the launcher
// commands and the navigation start. Each code, index and flag is one word, written whole, since the
// window thread and the event thread both read them.

#include <cstdint>

#include "corvane/process_list.h"
#include "framework/comm_map_layout.h"
#include "framework/shared_word.h"
#include "platform/win/messages.h"

inline constexpr std::uint32_t NONE_YET = 0xFF;  // "nothing seen yet" of the state's codes and indices

struct LauncherState {
  SharedWord<std::uint32_t> CurrentProgram{PROGRAM_NONE};   // ProgramIndex in front; 0 none
  SharedWord<std::uint32_t> PreviousProgram{PROGRAM_NONE};
  SharedWord<std::uint32_t> PreviousModeCode{NONE_YET};
  SharedWord<std::uint32_t> SkinInImageMap{NONE_YET};      // ProgramIndex of the skin in the image map
  SharedWord<std::uint32_t> LastSourceType{NONE_YET};
  SharedWord<std::uint32_t> LastScreenCode{NONE_YET};      // last ModeCode other than 0x13, 0x15, 0x17
  SharedWord<std::uint32_t> FirstFrame{1};                 // forces the first display-level escape
  SharedWord<std::uint32_t> UpgradeQueryPending{1};        // [08 0B] not yet sent (sent once)
  SharedWord<std::uint32_t> m_dwChannel{NONE_YET};         // Movix's video channel
  SharedWord<std::uint32_t> ChannelParameter{NONE_YET};
  SharedWord<std::uint32_t> MediaParameter{NONE_YET};
  SharedWord<std::uint32_t> VideoRequestsEnabled{0};
  SharedWord<std::uint32_t> AvStopped{0};
  SharedWord<std::uint32_t> LcdBits{0};
  SharedWord<std::uint32_t> SpiBits{0};
  SharedWord<std::uint32_t> UpgradeOverride{0};            // the unit started for an upgrade
  SharedWord<win::Hwnd> NaviWindow{win::kNoWindow};
  SharedWord<std::uint32_t> NaviRunning{0};
  SharedWord<std::uint32_t> m_dwCurNaviProcessId{0};       // the navigation process; 0 none
  SharedWord<std::uint32_t> NaviStartRequested{0};
  ProcessList Processes;                                   // the boot snapshot and the navigation's
};
