/*
 * Keeps two pixel buffers private to the process and copies the drawing buffer into the shared
 * screen section. The buffers have no lock of their own; DD_Show takes the screen's lock for the
 * copy and the composition after it.
 */
#include "platform/pixbase/surfaces.h"

#include <atomic>
#include <cstring>

#include "platform/pixbase/backup.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_layers.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/text_texture.h"

namespace {

struct Surfaces {
  uint16_t gui[pixbase::kScreenPixels] = {};
  uint16_t drawing[pixbase::kScreenPixels] = {};
  std::atomic<uint32_t> window{0};
  std::atomic<bool> initialised{false};
};

Surfaces& TheSurfaces() {
  static Surfaces* surfaces = new Surfaces;  // never destroyed: a redraw thread may still paint at exit
  return *surfaces;
}

}  // namespace

uint16_t* DD_GetGuiBuffer() { return TheSurfaces().gui; }
uint16_t* DD_GetBufferAddr() { return TheSurfaces().drawing; }

void DD_ReleaseBuffer() {}

// One lock spans both steps, so no other holder of it finds new main pixels on a screen not yet
// composed from them.
void DD_Show() {
  pixbase::ScreenLock lock;
  std::memcpy(lock.section().mainPixels, TheSurfaces().drawing, pixbase::kScreenBytes);
  pixbase::ComposeScreen(lock.section());
}

void DD_ReleaseBufferAndShow() {
  DD_ReleaseBuffer();
  DD_Show();
}

int DD_Init(uint32_t window) {
  TheSurfaces().window = window;
  TheSurfaces().initialised = true;
  return 1;
}

int DD_GetInitState() { return TheSurfaces().initialised ? 1 : 0; }

void DD_ReleaseAllObjects() {
  pixbase::ReleaseSavedScreenImage();
  pixbase::ReleaseBackups();
  DD_ReleaseAllTexture();
  TheSurfaces().initialised = false;
}
