/*
 * Takes the programs' sound requests, logs and keeps them, and then starts or stops the desktop's
 * output. The keeping comes first and does not depend on the output, so a request can be read back
 * even when nothing is heard. The list has a mutex of its own, let go before the output is called.
 */
#include "platform/win/sound_playback.h"

#include <mutex>

#include "platform/fs/path.h"
#include "platform/fs/utf.h"
#include "platform/win/sound_output.h"
#include "platform/win/win_log.h"

namespace win {
namespace {

constexpr std::size_t kKeptRequests = 64;

struct Requests {
  std::mutex lock;
  std::vector<SoundRequest> kept;
};

Requests& State() {
  static Requests requests;
  return requests;
}

}  // namespace

int PlaySoundFile(const char16_t* file, std::uint32_t flags) {
  // A null pointer and an empty name both become an empty file, which means stop. The flags are
  // logged and kept, but do not change what happens here.
  SoundRequest request{file ? std::u16string(file) : std::u16string(), flags};
  detail::DebugLine(request.file.empty() ? "sound stop, flags " + detail::Hex(flags)
                                         : "sound play " + fs::ToUtf8(request.file) + ", flags " + detail::Hex(flags));
  const bool stop = request.file.empty();
  // Copied because the request is moved into the list below, while the path is still needed after
  // that.
  const std::u16string unitPath = request.file;
  {
    Requests& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    // The 65th request pushes out the oldest, so the list stays at 64.
    if (state.kept.size() == kKeptRequests) state.kept.erase(state.kept.begin());
    state.kept.push_back(std::move(request));
  }
  if (!SoundOutputEnabled()) return 1;
  if (stop) {
    StopSoundOutput();
  } else if (const auto host = fs::ToHostPath(unitPath)) {
    StartSoundOutput(*host);
  } else {
    // A missing file plays nothing; what played before stops, as a new sound would replace it.
    StopSoundOutput();
    detail::DebugLine("sound play: no file " + fs::ToUtf8(unitPath));
  }
  return 1;
}

std::vector<SoundRequest> RecordedSoundRequests() {
  Requests& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  // The copy is made while the lock is held, so the caller can read it while new requests arrive.
  return state.kept;
}

void ForgetSoundRequests() {
  Requests& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.kept.clear();
}

}  // namespace win
