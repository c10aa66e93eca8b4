/*
 * Binds each screen number to its renderer and touch routines in a constant table and finds the
 * row for a given number. Lookups go through a replaceable span instead of the table itself, so
 * another table can be put in place without changing the callers. The sound pages share one set of
 * touch routines and differ only in their renderer. A row's pointers are handed out as they stand,
 * so the caller tests a routine for null before calling it, as PaintCurrentScreen does with Draw.
 */
#include "setting/screen_handlers.h"

#include "setting/general/card_programs.h"
#include "setting/eq/eq_screen.h"
#include "setting/eq/eq_touch.h"
#include "setting/general/general_screen.h"
#include "setting/hidden/hidden_settings.h"
#include "setting/language/language_screen.h"
#include "setting/level_keys/level_page.h"
#include "setting/level_keys/marked_keys_page.h"
#include "setting/option_list/option_list_page.h"
#include "setting/main_menu/main_menu_actions.h"
#include "setting/main_menu/main_menu_renderer.h"
#include "setting/setting_state.h"
#include "setting/sound/sound_channel_pages.h"
#include "setting/sound/sound_option_pages.h"
#include "setting/sound/sound_touch.h"
#include "setting/version_card/version_info.h"

namespace setting {
namespace {

// One row per screen; each screen's renderer and touch routines are entered in its row.
const ScreenHandlers SCREENS[] = {
    {.Screen = SCREEN_MAIN_MENU,
     .Draw = DrawMainMenu, .PenDownHitTest = MainMenuPenDownHitTest, .ReleaseHitTest = MainMenuReleaseHitTest, .ButtonAction = MainMenuButtonAction},
    {.Screen = SCREEN_GENERAL,
     .Draw = DrawGeneralScreen, .PenDownHitTest = GeneralPenDown, .ReleaseHitTest = GeneralRelease, .ButtonAction = GeneralButtonAction},
    {.Screen = SCREEN_EQ,
     .Draw = DrawEqScreen, .PenDownHitTest = EqPenDownHitTest, .ReleaseHitTest = EqReleaseHitTest, .ButtonAction = EqButtonAction},
    {.Screen = SCREEN_VERSION_INFO,
     .Draw = DrawVersionInfo, .PenDownHitTest = VersionPenDown, .ReleaseHitTest = VersionRelease, .ButtonAction = VersionButtonAction},
    {.Screen = SCREEN_CARD_PROGRAMS,
     .Draw = DrawExeListScreen, .PenDownHitTest = CardProgramsPenDown, .ReleaseHitTest = CardProgramsRelease, .ButtonAction = CardProgramsButtonAction},
    {.Screen = SCREEN_SOUND_POSITION,
     .Draw = DrawSoundPositionPage, .PenDownHitTest = SoundPenDownHitTest, .ReleaseHitTest = SoundReleaseHitTest, .ButtonAction = SoundButtonAction},
    {.Screen = SCREEN_SUBWOOFER,
     .Draw = DrawSubwooferPage, .PenDownHitTest = SoundPenDownHitTest, .ReleaseHitTest = SoundReleaseHitTest, .ButtonAction = SoundButtonAction},
    {.Screen = SCREEN_LANGUAGE,
     .Draw = DrawLanguageScreen, .PenDownHitTest = LanguagePenDown, .ReleaseHitTest = LanguageRelease, .ButtonAction = LanguageButtonAction},
    {.Screen = SCREEN_SOUND_CHOICE,
     .Draw = DrawSoundChoicePage, .PenDownHitTest = SoundPenDownHitTest, .ReleaseHitTest = SoundReleaseHitTest, .ButtonAction = SoundButtonAction},
    {.Screen = SCREEN_LEVEL,
     .Draw = DrawLevelPage, .PenDownHitTest = LevelPenDown, .ReleaseHitTest = LevelRelease, .ButtonAction = LevelButtonAction},
    {.Screen = SCREEN_MARKED_KEYS,
     .Draw = DrawMarkedKeysPage, .PenDownHitTest = MarkedKeysPenDown, .ReleaseHitTest = MarkedKeysRelease, .ButtonAction = MarkedKeysButtonAction},
    {.Screen = SCREEN_OPTION_LIST,
     .Draw = DrawOptionListPage, .PenDownHitTest = OptionListPenDown, .ReleaseHitTest = OptionListRelease, .ButtonAction = OptionListButtonAction},
    {.Screen = SCREEN_HIDDEN,
     .Draw = DrawHiddenSettings, .PenDownHitTest = HiddenPenDown, .ReleaseHitTest = HiddenRelease, .ButtonAction = HiddenButtonAction},
    {.Screen = SCREEN_SOUND_DELAY,
     .Draw = DrawSoundDelayPage, .PenDownHitTest = SoundPenDownHitTest, .ReleaseHitTest = SoundReleaseHitTest, .ButtonAction = SoundButtonAction},
};

// Returns the span by reference because UseScreenHandlers assigns through it. The static is set up
// once, on the first call; later assignments have no lock around them.
std::span<const ScreenHandlers>& Current() {
  static std::span<const ScreenHandlers> current = SCREENS;
  return current;
}

}  // namespace

// Keeps only a view of the rows, not a copy, so the caller's array must live as long as it is in
// use. A table without rows cannot be installed, since an empty span selects SCREENS.
void UseScreenHandlers(std::span<const ScreenHandlers> screens) { Current() = screens.empty() ? SCREENS : screens; }

// Searches in table order, so with two rows for one screen the first wins. The result points into
// the table in use and is valid only as long as that table is.
const ScreenHandlers* HandlersOf(std::uint32_t screen) {
  for (const ScreenHandlers& handlers : Current()) {
    if (handlers.Screen == screen) return &handlers;
  }
  return nullptr;
}

}  // namespace setting
