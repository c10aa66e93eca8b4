/*
 * Narrows two library answers about the iPod to what the drawing code asks.
 */
#include "tuner/now_playing/media_fields.h"

#include "platform/sorbel/sorbel.h"

namespace tuner {

// Does not check that an iPod is playing.
bool IpodControlled() { return GetIPODControlStatus() == IPOD_CONTROLLED; }

int IpodAudioBook() { return OnIpod() ? GetIPODAudioBook() : 0; }

}  // namespace tuner
