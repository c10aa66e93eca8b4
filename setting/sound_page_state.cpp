/*
 * Derives the shown sound page from the current screen and variant, and keeps the pages' state in
 * one shared object. The page is worked out afresh on each call, so it follows a new frame at
 * once.
 */
#include "setting/sound_page_state.h"

#include "setting/frame_intake.h"
#include "setting/setting_state.h"

namespace setting {

SoundPage CurrentSoundPage() {
  const bool variant = Screens().SoundPageVariant != 0;
  switch (Screens().CurrentScreen) {
    case SCREEN_SOUND_DELAY:
      return variant ? SoundPage::Levels : SoundPage::Delays;
    case SCREEN_SOUND_POSITION:
      return variant ? SoundPage::Presets : SoundPage::Grid;
    case SCREEN_SUBWOOFER:
      return SoundPage::Subwoofer;
    case SCREEN_SOUND_CHOICE:
      return SoundPage::Choice;
    default:
      return SoundPage::None;
  }
}

SoundPageState& SoundPages() {
  static SoundPageState state;
  return state;
}

// Assigning a fresh object restores the defaults, including 255 for the last hour and minute.
void ResetSoundPageState() { SoundPages() = SoundPageState{}; }

bool SubwooferOn() { return (Status().Flags10 & 0x20) != 0; }

bool ButtonSeventeenShown() { return Status().ActiveSource != 0 && (Status().Flags30 & FLAGS30_DELAY_PAGE) == 0; }

}  // namespace setting
