#pragma once
// The language change behind the language question's OK: the configuration takes the pending
// language, the TextTable is loaded in it, the configuration is saved, and the microcontroller is
// told the language at once and once more 21 paints of the general screen later.

namespace setting {

// Runs on the window thread.
void ChangeLanguage();

}  // namespace setting
