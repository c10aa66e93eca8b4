/*
 * Keeps one screen-sized picture for the process, to be copied back later. Save, restore and
 * release share a single SavedScreen under its own mutex, and the kept flag, not the allocation,
 * says whether there is a picture to restore.
 */
#include "platform/pixbase/screen_image.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/pixbase/screen.h"

namespace {

struct SavedScreen {
  std::mutex lock;
  std::unique_ptr<uint16_t[]> pixels;  // allocated on the first save
  bool kept = false;
};

SavedScreen& TheSavedScreen() {
  static SavedScreen* saved = new SavedScreen;  // never destroyed, as the surfaces
  return *saved;
}

}  // namespace

int DD_SaveScreenImage(const uint16_t* buffer) {
  auto& saved = TheSavedScreen();
  std::lock_guard guard(saved.lock);
  if (!saved.pixels) saved.pixels = std::make_unique<uint16_t[]>(pixbase::kScreenPixels);
  if (buffer != nullptr) {
    std::memcpy(saved.pixels.get(), buffer, pixbase::kScreenBytes);
  } else {
    // Taken after saved.lock and held just for the copy, so no half-shown frame is kept.
    pixbase::ScreenLock screen;
    std::memcpy(saved.pixels.get(), pixbase::ScreenPixels(), pixbase::kScreenBytes);
  }
  saved.kept = true;
  return 1;
}

int DD_RestoreScreenImage(uint16_t* buffer) {
  auto& saved = TheSavedScreen();
  std::lock_guard guard(saved.lock);
  if (buffer == nullptr || !saved.kept) return 0;
  std::memcpy(buffer, saved.pixels.get(), pixbase::kScreenBytes);
  return 1;
}

namespace pixbase {

void ReleaseSavedScreenImage() {
  auto& saved = TheSavedScreen();
  std::lock_guard guard(saved.lock);
  // The memory stays allocated for the next save; clearing the flag is enough to make a restore
  // return 0.
  saved.kept = false;
}

}  // namespace pixbase
