/*
 * Plays one wave file at a time through SDL's audio queue. A start closes the device of the sound
 * before, loads the file, opens a device in the file's own format, queues all samples and lets it
 * run; no callback is needed afterwards. The calls share one state under one mutex, which the
 * helpers expect to be held already.
 */
#include "platform/win/sound_output.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/win/win_log.h"

namespace win {
namespace {

struct Output {
  std::mutex lock;
  bool enabled = true;
  bool tried = false;      // SDL's audio was asked to start
  bool available = false;  // and it did
  // 0 means no open device; SDL returns the same value when opening fails.
  SDL_AudioDeviceID device = 0;
};

Output& State() {
  static Output output;
  return output;
}

bool EnvironmentAllows() {
  const char* value = std::getenv("UNIT_SOUND_OUTPUT");
  // Just the exact text "0" switches the output off; an unset or empty variable leaves it on.
  return value == nullptr || std::strcmp(value, "0") != 0;
}

// With the lock held.
void CloseDevice(Output& o) {
  if (o.device == 0) return;
  SDL_ClearQueuedAudio(o.device);
  SDL_CloseAudioDevice(o.device);
  o.device = 0;
}

// With the lock held: SDL's audio, started once.
bool AudioReady(Output& o) {
  if (!o.tried) {
    // Set before the attempt, so a failed start of SDL's audio is not tried again with the next
    // sound.
    o.tried = true;
    o.available = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!o.available) detail::DebugLine(std::string("sound output: no audio (") + SDL_GetError() + ")");
  }
  return o.available;
}

}  // namespace

bool StartSoundOutput(const std::string& hostPath) {
  Output& o = State();
  std::lock_guard<std::mutex> guard(o.lock);
  // AudioReady comes last, so SDL's audio is not started while the output is switched off.
  if (!o.enabled || !EnvironmentAllows() || !AudioReady(o)) return false;
  // Closed before the new file is read, so the old sound ends even when the new file cannot be
  // loaded.
  CloseDevice(o);
  SDL_AudioSpec format{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(hostPath.c_str(), &format, &samples, &length) == nullptr) {
    detail::DebugLine("sound output: cannot read " + hostPath + " (" + SDL_GetError() + ")");
    return false;
  }
  // With no callback, samples are queued by hand; with no format changes allowed, SDL converts for
  // the device and the loaded samples fit as they are.
  o.device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  if (o.device == 0) {
    detail::DebugLine(std::string("sound output: no audio device (") + SDL_GetError() + ")");
    SDL_FreeWAV(samples);
    return false;
  }
  const bool queued = SDL_QueueAudio(o.device, samples, length) == 0;
  // SDL_QueueAudio has copied the samples, so the buffer can go before the sound is heard.
  SDL_FreeWAV(samples);
  if (!queued) {
    CloseDevice(o);
    return false;
  }
  // SDL opens a device paused; it is let run once the samples are in the queue.
  SDL_PauseAudioDevice(o.device, 0);
  return true;
}

void StopSoundOutput() {
  Output& o = State();
  std::lock_guard<std::mutex> guard(o.lock);
  CloseDevice(o);
}

void EnableSoundOutput(bool enabled) {
  Output& o = State();
  std::lock_guard<std::mutex> guard(o.lock);
  o.enabled = enabled;
  // Done under the same lock as the switch, so no start can come in between and leave a sound
  // playing.
  if (!enabled) CloseDevice(o);
}

bool SoundOutputEnabled() {
  Output& o = State();
  std::lock_guard<std::mutex> guard(o.lock);
  return o.enabled && EnvironmentAllows();
}

}  // namespace win
