// The process-local stand-in of the unit's background buffer.
#include "platform/pixbase/background_store.h"

#include <mutex>

namespace pixbase {
namespace {

struct Background {
  std::mutex lock;
  uint16_t pixels[kScreenPixels] = {};
};

Background& TheBackground() {
  static Background* background = new Background;  // never destroyed, as the screen
  return *background;
}

}  // namespace

uint16_t* BackgroundPixels() { return TheBackground().pixels; }

BackgroundLock::BackgroundLock() { TheBackground().lock.lock(); }
BackgroundLock::~BackgroundLock() { TheBackground().lock.unlock(); }

}  // namespace pixbase
