#pragma once
// The upgrade menu (screen 13, ModeCode 0xFD): the firmware images of the card for the
// microcontroller, the application and the Bluetooth module, one row each with "Enter" for an
// image found; a row pressed asks "Do you want to Upgrade ... ?", and Yes sends the upgrade's start
// command ([69 02], [6A 00], [F1 00]). Back tells the launcher to leave the upgrade mode
// (LauncherCommand 0x2FD). The card is scanned at every paint, so a row follows the card.

#include "tuner/touch_core.h"

namespace tuner {

// Every paint: no fade-in and no status overlay.
void DrawUpgradeMenu();

// Its touch: ids 2 (Back), 7, 8, 9 (the rows), 20 (Yes), 21 (No).
extern const ScreenTouch UPGRADE_MENU_TOUCH;

}  // namespace tuner
