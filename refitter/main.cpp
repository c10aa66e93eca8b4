// Refitter: installs the update package from the storage card into the program folders.
#include "refitter/updater_app.h"

int main() { return refitter::CUpdaterApp::InitInstance(); }
