#include "setting/screen_handlers.h"

#include "setting/setting_state.h"

namespace setting {
namespace {

// One row per screen; each screen's renderer and touch routines are entered in its row.
const ScreenHandlers SCREENS[] = {
    {.Screen = SCREEN_MAIN_MENU},     {.Screen = SCREEN_GENERAL},     {.Screen = SCREEN_EQ},
    {.Screen = SCREEN_VERSION_INFO},  {.Screen = SCREEN_CARD_PROGRAMS}, {.Screen = SCREEN_SOUND_POSITION},
    {.Screen = SCREEN_SUBWOOFER},     {.Screen = SCREEN_LANGUAGE},    {.Screen = SCREEN_SOUND_CHOICE},
    {.Screen = SCREEN_LEVEL},         {.Screen = SCREEN_MARKED_KEYS}, {.Screen = SCREEN_OPTION_LIST},
    {.Screen = SCREEN_HIDDEN},        {.Screen = SCREEN_SOUND_DELAY},
};

std::span<const ScreenHandlers>& Current() {
  static std::span<const ScreenHandlers> current = SCREENS;
  return current;
}

}  // namespace

void UseScreenHandlers(std::span<const ScreenHandlers> screens) { Current() = screens.empty() ? SCREENS : screens; }

const ScreenHandlers* HandlersOf(std::uint32_t screen) {
  for (const ScreenHandlers& handlers : Current()) {
    if (handlers.Screen == screen) return &handlers;
  }
  return nullptr;
}

}  // namespace setting
