#include "platform/pixbase/font_files.h"
#include "platform/win/window.h"

namespace win {

LResult DefaultWindowProc(Hwnd window, std::uint32_t message, WParam, LParam) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindowAndChildren(window);
      return 0;
    case WM_FONTCHANGE:
      // A font was added to the unit: this process's text renderer learns it too.
      pixbase::ReloadUnitFonts();
      return 0;
    default:
      return 0;
  }
}

}  // namespace win
