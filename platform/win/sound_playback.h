#pragma once
// Sound playback of a wave file, as the programs ask for it: start a file asynchronously, or stop
// what this process started. Each request is written to the unit log and kept, so that a test or
// the control command can see it; the desktop's audio plays it when there is one (sound_output.h).
#include <cstdint>
#include <string>
#include <vector>

namespace win {

inline constexpr std::uint32_t kSoundAsync = 0x0001;  // return at once, the sound plays on

struct SoundRequest {
  std::u16string file;  // empty: stop the sound this process started
  std::uint32_t flags = 0;
  bool operator==(const SoundRequest&) const = default;
};

// Plays `file` (a unit path), or with no file stops any sound the same process started. Returns 1.
int PlaySoundFile(const char16_t* file, std::uint32_t flags);

// The requests of this process, oldest first (at most the last 64); and forgets them.
std::vector<SoundRequest> RecordedSoundRequests();
void ForgetSoundRequests();

}  // namespace win
