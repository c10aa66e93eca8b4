#pragma once
// The desktop's audio output for the programs' sound requests: a wave file played asynchronously
// through SDL2's audio, one sound at a time. Without an audio device, or while the output is
// switched off (the in-process tests), nothing is heard and the requests are only recorded
// (sound_playback.h). UNIT_SOUND_OUTPUT=0 in the environment switches it off for a whole unit.
#include <string>

namespace win {

// Plays the host file; a sound still playing stops first. False when nothing plays (no output,
// no device, a file SDL cannot read), with a debug line.
bool StartSoundOutput(const std::string& hostPath);
// Stops the sound now playing, if any.
void StopSoundOutput();

// Switches the output on (the default) or off; off also stops what plays.
void EnableSoundOutput(bool enabled);
bool SoundOutputEnabled();

}  // namespace win
