/*
 * Applies the language waiting in PendingLanguage: it updates the working copy and the loaded
 * texts, saves the choice, then tells the microcontroller.
 */
#include "setting/general/general_language.h"

#include "framework/language_text.h"
#include "platform/kernel/clock.h"
#include "setting/config_save.h"
#include "setting/general/general_question.h"
#include "setting/general/general_tab1_state.h"
#include "setting/general_state.h"
#include "setting/text_table.h"

namespace setting {
namespace {

// The launcher takes the saved configuration before the microcontroller hears of the language.
inline constexpr std::uint32_t SAVE_SETTLE_MS = 50;

}  // namespace

void ChangeLanguage() {
  Tab1State& t = Tab1();
  const std::uint32_t language = t.PendingLanguage;
  Screens().ConfigCopy.LanguageIndex = language;
  LoadLanguageText(static_cast<int>(language), TextTable());
  // The callback sets the language alone in the configuration it is handed.
  SaveSettingConfig([language](SystemConfig& config) { config.LanguageIndex = language; });
  kernel::Sleep(SAVE_SETTLE_MS);
  SendLanguageCommand();
  General().ConfirmDialogState = 2;
  t.LanguageOkHeld = 2;
  // Resend tracking starts after the first command has gone out, with its count at 0.
  t.LanguageResendState = 1;
  t.LanguageResendCount = 0;
}

}  // namespace setting
