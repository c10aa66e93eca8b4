/*
 * Registers the resources first, then stays in the modal dialog, whose messages go to WindowProc;
 * the dialog's own result is dropped.
 */
#include "refitter/updater_app.h"

#include "platform/win/dialogs.h"
#include "platform/win/resources.h"
#include "refitter/ce_shell_dlg.h"
#include "refitter/refitter_images.h"

namespace refitter::CUpdaterApp {

int InitInstance() {
  RegisterRefitterResources();
  win::RunModalDialog(win::ProgramInstance(), IDD_REFITTER_DIALOG, WindowProc);
  return 0;
}

}  // namespace refitter::CUpdaterApp
