#include "platform/win/sound_playback.h"

#include <mutex>

#include "platform/fs/utf.h"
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
  SoundRequest request{file ? std::u16string(file) : std::u16string(), flags};
  detail::DebugLine(request.file.empty() ? "sound stop, flags " + detail::Hex(flags)
                                         : "sound play " + fs::ToUtf8(request.file) + ", flags " + detail::Hex(flags));
  Requests& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.kept.size() == kKeptRequests) state.kept.erase(state.kept.begin());
  state.kept.push_back(std::move(request));
  return 1;
}

std::vector<SoundRequest> RecordedSoundRequests() {
  Requests& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  return state.kept;
}

void ForgetSoundRequests() {
  Requests& state = State();
  std::lock_guard<std::mutex> guard(state.lock);
  state.kept.clear();
}

}  // namespace win
