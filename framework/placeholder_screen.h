#pragma once
// What a program shows until its own screens come: its name in white on a plain dark screen,
// painted once for every frame while the program is in front, so that a switch between programs is
// seen. A tap on it is answered with the McuCommand [08 FF], that of an action that stays inside
// the program.

#include <cstdint>
#include <string_view>

#include "framework/comm_map_layout.h"
#include "framework/program_shell.h"
#include "framework/shared_word.h"
#include "platform/win/messages.h"

inline constexpr std::uint16_t PLACEHOLDER_BACKGROUND = 0x18E3;       // RGB565, a dark blue-grey
inline constexpr std::uint32_t PLACEHOLDER_TEXT_COLOUR = 0x00FFFFFF;  // 0x00BBGGRR: white
inline constexpr int PLACEHOLDER_TEXT_HEIGHT = 56;
inline constexpr int PLACEHOLDER_TEXT_SLOT = 63;
inline constexpr std::uint8_t PLACEHOLDER_TAP_COMMAND[] = {0x08, 0xFF};

struct PlaceholderState {
  SharedWord<std::uint32_t> RedrawFlag;      // a paint is due
  SharedWord<std::uint8_t> CurrentModeCode;  // of the last frame handled
  SharedWord<std::uint32_t> PaintCount;      // name screens shown
};

PlaceholderState& Placeholder();
void ResetPlaceholder();

// Draws the name screen into a screen-sized drawing buffer: the background, then the name centred,
// from a text texture made the first time (and again after the textures were released).
void DrawNameScreen(std::uint16_t* buffer, std::u16string_view name);

// The program's hooks while it has no screens of its own:
// a show and every frame ask for a paint; a hide drops the request.
void PlaceholderOnShow(const SystemConfig& config);
void PlaceholderOnHide();
void PlaceholderOnFrame(const McuStateRecord& frame);
// [08 FF] on every release of the pen.
void PlaceholderOnPenUp(win::WParam flags, PenPoint point);
// PaintCurrentScreen: when a paint is due (the request is used up either way), and the display
// library reports the program in front with the ModeCode of the last frame, draws the name screen
// into the drawing buffer and shows it; under the DrawingMutex for the programs that paint under it.
void PlaceholderPaint(bool underDrawingMutex);
