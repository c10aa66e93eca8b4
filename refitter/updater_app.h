#pragma once
// The copier as a dialog application: its start runs the dialog modally.

namespace refitter::CUpdaterApp {

// Registers the resources, runs dialog 102 (icon 128) as the main window until it ends (the
// copier never ends it) and returns 0.
int InitInstance();

}  // namespace refitter::CUpdaterApp
