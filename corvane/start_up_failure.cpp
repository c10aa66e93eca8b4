/*
 * Shows the reason, waits for OK and returns 0.
 */
#include "corvane/start_up_failure.h"

#include "platform/win/message_box.h"

int FailStartUp(std::u16string_view text) {
  win::ShowMessageBox(win::kNoWindow, text, u"", win::MB_OK);
  return 0;
}
