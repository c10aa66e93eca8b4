#pragma once
// Message boxes: a box with a text on the unit screen that blocks its caller until it is closed, by
// a tap on it or by the control command.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/messages.h"

namespace win {

inline constexpr int IDOK = 1;
inline constexpr std::uint32_t MB_OK = 0x00000000;

// Shows the box (in its own window, in front of every other) and writes it to the unit log, then
// serves the calling thread's messages until the box is closed. Texts longer than 511 units and
// captions longer than 63 are cut (a debug line). Returns IDOK; 0 when the box cannot be shown (it
// is still logged) or when WM_QUIT came first.
int ShowMessageBox(Hwnd owner, std::u16string_view text, std::u16string_view caption, std::uint32_t flags);

struct OpenMessageBox {
  Hwnd box = kNoWindow;
  std::uint32_t processId = 0;
  std::u16string text;
  std::u16string caption;
};
// The boxes open in the unit, oldest first.
std::vector<OpenMessageBox> OpenMessageBoxes();

// Closes a box (kNoWindow: the newest); its caller goes on. False when there is no such box.
bool CloseMessageBox(Hwnd box);

// Where a box is drawn; a tap (press and release) inside it closes it.
inline constexpr std::int32_t kBoxLeft = 120, kBoxTop = 140, kBoxRight = 680, kBoxBottom = 340;

}  // namespace win
