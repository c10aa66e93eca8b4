#pragma once
// Demo's start-up, its part of the receive thread, the idle hook that paints, and its end.
#include <cstdint>

#include "framework/comm_map_layout.h"

namespace demo {

inline constexpr ModeCode MAIN_MENU_MODE = 0x10;

// The picture index, the open data file, the display library's objects, the skin; then the show
// at picture 0.
void InitApp();

// Keeps the screen number (the renderer does not look at it) and asks for a paint.
void SetScreen(std::uint32_t screen, int force);

// The receive thread's hooks: a show restarts the show at picture 0 with the long first hold and
// the menu closed; a hide stops the painting (under the DrawingMutex); a main-menu frame asks for
// a paint.
void OnShow(const SystemConfig& config);
void OnHide();
void OnFrame(const McuStateRecord& frame);

// The idle hook: when a paint is due (its time has come and RedrawFlag is set), takes the
// DrawingMutex, looks at RedrawFlag again, paints and returns. It never sleeps.
void OnIdle();

// The renderer: the next picture of the show, or the menu over it.
void DrawDemo();

// On destroy: the data file closed and the picture index released.
void OnDestroy();

}  // namespace demo
