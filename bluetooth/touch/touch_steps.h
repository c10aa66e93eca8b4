#pragma once
// The steps the main screen's button actions share: the acknowledge and the other McuCommands, the
// paired list asked for again, a device search, the connection display reset, the music view opened,
// the phonebook page opened and a number dialled.
#include <cstdint>
#include <string_view>

#include "bluetooth/bt_state.h"
#include "bluetooth/module/device_replies.h"  // ConnectLastDeviceMusic

namespace bluetooth {

// Writes the two bytes of an McuCommand to "IRC1:".
void SendMcuPair(std::uint8_t group, std::uint8_t code);
// [08 FF]: the touch was taken.
void Acknowledge();
// A module command line, CR LF added.
void SendLine(std::string_view text);
// A module command line of two letters, the given bytes and CR LF, in one write.
void SendLineWith(std::string_view letters, const void* bytes, std::size_t length);

// Clears the paired list and asks the module for it: "qd1" for the phone view, "qd2" for the music view.
void RequeryPairedList(MainViewCode view);
// [08 FF] and "pq", with the search's time limit (timer 18).
void StartDeviceSearch();
// Forgets the connected phone's name and address (and the music device's in the music view).
void ResetConnectionDisplay();
// The music tab. `clearFoundNames`: the found names are rendered again (the dial tab's way).
void OpenMusicView(bool clearFoundNames);
// [34 05]: the music view is left for the phone pages.
void LeaveForPhonePages();
void OpenPhonebookPage();
// "fd" with the 40 bytes of a number text; the text is kept as the last number.
void DialNumberText(const char* text);

}  // namespace bluetooth
