// The process-local stand-in of the unit screen.
#include "platform/pixbase/screen.h"

#include <atomic>
#include <mutex>

namespace pixbase {
namespace {

struct Screen {
  std::mutex lock;
  std::atomic<uint32_t> frameNumber{0};
  uint16_t pixels[kScreenPixels] = {};
};

Screen& TheScreen() {
  static Screen* screen = new Screen;  // never destroyed: other threads may show while the process ends
  return *screen;
}

}  // namespace

uint16_t* ScreenPixels() { return TheScreen().pixels; }

ScreenLock::ScreenLock() { TheScreen().lock.lock(); }
ScreenLock::~ScreenLock() { TheScreen().lock.unlock(); }

void NoteFrameShown() { TheScreen().frameNumber.fetch_add(1, std::memory_order_release); }
uint32_t ScreenFrameNumber() { return TheScreen().frameNumber.load(std::memory_order_acquire); }

}  // namespace pixbase
