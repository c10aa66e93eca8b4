// unit-viewer: shows the screen of the unit in $UNIT_ROOT in a desktop window; the mouse is the pen.
#include <cstdlib>
#include <string>

#include "platform/fs/unit_root.h"
#include "tools/viewer/viewer_window.h"

int main() {
  const std::string root = fs::UnitRoot();
  return viewer::RunViewerWindow("Head unit - " + (root.empty() ? std::string("no unit") : root)) ? 0 : 1;
}
