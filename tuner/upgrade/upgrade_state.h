#pragma once
// The state of the upgrade menu (screen 13) and the upgrade progress screen (screen 10), written
// by their renderers on the redraw thread and by the menu's touch on the window thread, without a
// lock: every field is one word written whole.

#include <cstdint>

#include "framework/shared_word.h"

namespace tuner {

// UpgradeMenuState.
enum UpgradeMenuStep : std::uint8_t {
  MENU_NOTHING_FOUND = 0,
  MENU_LIST = 1,
  MENU_CONFIRM_MCU = 2,
  MENU_CONFIRM_APPLICATION = 3,
  MENU_CONFIRM_BLUETOOTH = 4,
};

// UpgradeTarget, also the button ids of the three rows.
inline constexpr std::uint8_t TARGET_NONE = 0;
inline constexpr std::uint8_t TARGET_MCU = 7;
inline constexpr std::uint8_t TARGET_APPLICATION = 8;
inline constexpr std::uint8_t TARGET_BLUETOOTH = 9;

// UpgradeFound bits.
inline constexpr std::uint8_t FOUND_MCU = 0x80;
inline constexpr std::uint8_t FOUND_APPLICATION = 0x40;
inline constexpr std::uint8_t FOUND_BLUETOOTH = 0x20;

struct UpgradeState {
  SharedWord<std::uint8_t> UpgradeMenuState;  // UpgradeMenuStep
  SharedWord<std::uint8_t> UpgradeTarget;
  SharedWord<std::uint8_t> UpgradeFound;
  SharedWord<std::int32_t> LastPercent;       // the percentage last rendered
  SharedWord<std::uint32_t> AnimFrame;        // 0..15, the progress animation's frame
  SharedWord<std::uint8_t> TitleOfMcu;        // the progress title names the microcontroller's image
};

UpgradeState& Upgrade();

}  // namespace tuner
