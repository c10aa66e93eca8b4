/*
 * Creates the shared background block on first use and hands out its pixels and its lock, both
 * taken from the same single block.
 */
#include "platform/pixbase/background_store.h"

namespace pixbase {
namespace {

SharedBlock& BackgroundBlock() {
  static SharedBlock* block = new SharedBlock(u"PIXBASE_BACKGROUND", u"PIXBASE_BACKGROUND_LOCK", kScreenBytes);
  return *block;  // never destroyed, as the screen
}

}  // namespace

uint16_t* BackgroundPixels() { return static_cast<uint16_t*>(BackgroundBlock().data()); }

BackgroundLock::BackgroundLock() : guard_(BackgroundBlock()) {}

}  // namespace pixbase
