#include "corvane/skin_swap.h"

#include "corvane/launcher_shared.h"
#include "corvane/mailboxes.h"
#include "corvane/skin_pack_names.h"
#include "corvane/skin_packs.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"

namespace {

// Holds the display library's DrawingMutex for its life. A mutex left by a painter that ended is
// taken as well (the wait reports it abandoned).
class DrawingMutexHold {
 public:
  DrawingMutexHold() : mutex_(Launcher().Objects.DrawingMutex) {
    const std::uint32_t result = kernel::WaitForObject(mutex_, kernel::kInfinite);
    held_ = result == kernel::kWaitObject0 || result == kernel::kWaitAbandoned0;
  }
  ~DrawingMutexHold() {
    if (held_) kernel::ReleaseMutex(mutex_);
  }
  DrawingMutexHold(const DrawingMutexHold&) = delete;
  DrawingMutexHold& operator=(const DrawingMutexHold&) = delete;

 private:
  kernel::Handle mutex_;
  bool held_ = false;
};

bool IsProgramPack(std::uint8_t skin) { return skin >= SKIN_PACK_SETTING && skin <= SKIN_PACK_MOVIX; }

// Tuner's and BlueTooth's screens draw from the Dynamic images as well.
bool NeedsDynamicPack(std::uint8_t skin) { return skin == SKIN_PACK_TUNER || skin == SKIN_PACK_BLUETOOTH; }

}  // namespace

int SkinNeedsDecompress(std::uint8_t skin) {
  return IsProgramPack(skin) && Launcher().State.SkinInImageMap != skin ? 1 : 0;
}

void SwapSkinAndPostModeNotice(std::uint8_t skin, ModeCode code, ModeCode previousCode) {
  LauncherState& state = Launcher().State;
  DrawingMutexHold hold;
  if (SkinNeedsDecompress(skin)) {
    bool loaded = DeCompressZipFile(skin) != 0;
    if (NeedsDynamicPack(skin)) loaded = DeCompressZipFile(SKIN_PACK_DYNAMIC) != 0 && loaded;
    state.SkinInImageMap = loaded ? skin : NONE_YET;
  }
  PostModeNotice(skin, code, previousCode);
}
