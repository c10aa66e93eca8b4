/*
 * Maps an activated row of the general screen to its action. SendGeneralItemCommand picks the
 * tab's function, which sends a code to the microcontroller, notifies the launcher, or sets state
 * that later paints act on. Two feature bits insert extra rows into tabs 1 and 2, so the same row
 * number can mean different things on different devices.
 */
#include "setting/general/general_items.h"

#include <array>

#include "framework/comm_link.h"
#include "setting/command_codes.h"
#include "setting/general_state.h"
#include "setting/launcher_notice.h"

namespace setting {
namespace {

inline constexpr std::uint8_t CMD_STAY = 0xFF;
inline constexpr std::uint8_t LC_BT_SEARCH = 0x01, LC_BT_AUTO_RECONNECT = 0x02, LC_BT_SS_OPTION = 0x03;

// Opens a popup and asks for the paint that starts its opening: a release asks for no paint of its
// own, and the pen-down's paint may already have been made while the pen was still down.
void OpenPopup(std::uint8_t number) {
  General().PopupNumber = number;
  // For popups 6 and 7 this makes DrawClockPopup reload the reported clock and begin its opening
  // from state 0.
  General().PopupTexturesPending = 1;
  Screens().RedrawFlag = 1;
}

void SendIndicatorStep() {
  const std::array<std::uint8_t, 3> command = {0xC0, 0x2A, NextIndicatorNumber(Status().IndicatorByte)};
  WriteMcuCommand(command);
}

void OpenResetDialog() {
  General().ResetDialogShown = 1;
  General().ResetDialogTexts = 1;
  SendKeyCode(CMD_STAY);
}

// Toggles a flag of ConfigCopy and tells the launcher its new state.
void ToggleBtOption(std::uint32_t flag, std::uint8_t command, std::uint8_t mcuCode) {
  SystemConfig& config = Screens().ConfigCopy;
  // Toggled first, so that the value sent to the launcher below is the new state, 1 for on and 0
  // for off.
  config.FlagWord ^= flag;
  SendSettingLauncherCommand(command, (config.FlagWord & flag) ? 1 : 0);
  SendGeneralCode(mcuCode);
}

void Tab1(std::uint32_t row) {
  // With this bit set an extra row 8 sends 0x24 and the following ones move down: 0x26 goes from
  // row 8 to 9, and the indicator step from row 9 to 10.
  const bool bit1 = FeatureBit(1);
  switch (row) {
    case 1: OpenPopup(1); SendGeneralCode(0x10); break;
    case 2: SendGeneralCode(0x12); break;
    case 3: OpenPopup(3); SendGeneralCode(0x04); break;
    case 4:
      SendGeneralCode(0x14);
      General().PopupNumber = 4;
      General().ConfirmDialogState = 1;
      break;
    case 5: SendGeneralCode(0x15); break;
    case 6: OpenPopup(6); SendGeneralCode(0x16); break;
    case 7: OpenPopup(7); SendGeneralCode(0x17); break;
    case 8: SendGeneralCode(bit1 ? 0x24 : 0x26); break;
    case 9:
      if (bit1) {
        SendGeneralCode(0x26);
      } else {
        SendIndicatorStep();
      }
      break;
    case 10: SendIndicatorStep(); break;
    default: break;
  }
}

void Tab2(std::uint32_t row) {
  // With this bit set the rows from 5 on move down by one: code 0x80 goes from row 5 to 6 and the
  // reset dialog from row 6 to 7.
  const bool bit0 = FeatureBit(0);
  if (row >= 1 && row <= 4) {
    SendKeyCode(CMD_STAY);
  } else if (row == 5) {
    if (bit0) {
      SendKeyCode(CMD_STAY);
    } else {
      SendGeneralCode(0x80);
    }
  } else if (row == 6) {
    if (bit0) {
      SendGeneralCode(0x80);
    } else {
      OpenResetDialog();
    }
  } else if (row == 7 && bit0) {
    OpenResetDialog();
  }
}

void Tab3(std::uint32_t row) {
  if (row == 1) {
    SendGeneralCode(0x90);
  } else if (row == 2) {
    Screens().LevelPageRequest = 1;
    SendGeneralCode(0x14);
  }
}

void Tab4(std::uint32_t row) {
  switch (row) {
    case 1:
      // Set rather than toggled, so choosing the row again still requests a search.
      Screens().ConfigCopy.FlagWord |= SYSFLAG_BT_SEARCH_REQUEST;
      SendSettingLauncherCommand(LC_BT_SEARCH);
      SendGeneralCode(0xB4);
      break;
    case 2: ToggleBtOption(SYSFLAG_BT_AUTO_RECONNECT, LC_BT_AUTO_RECONNECT, 0xB1); break;
    case 3: ToggleBtOption(SYSFLAG_BT_SS_OPTION, LC_BT_SS_OPTION, 0xB2); break;
    case 4:
    case 5: SendKeyCode(CMD_STAY); break;
    default: break;
  }
}

}  // namespace

std::uint8_t NextIndicatorNumber(std::uint8_t indicatorByte) {
  const std::uint8_t number = indicatorByte & 0x0F;
  // Just the low four bits count: 0x42 gives 3, while 3 and anything above it go back to 1.
  return number <= 2 ? static_cast<std::uint8_t>(number + 1) : 1;
}

void SendGeneralItemCommand(std::uint8_t tab, std::uint32_t row) {
  switch (tab) {
    case 1: Tab1(row); break;
    case 2: Tab2(row); break;
    case 3: Tab3(row); break;
    case 4: Tab4(row); break;
    default: break;
  }
}

}  // namespace setting
