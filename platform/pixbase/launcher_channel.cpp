#include "platform/pixbase/launcher_channel.h"

#include <cstring>

#include "platform/pixbase/shared_block.h"

namespace {

using pixbase::kSystemConfigBytes;

// The configuration last handed over, kept for the unit.
struct KeptConfig {
  std::uint32_t handedOver;  // 0 until the first DD_SaveSystemConfig of the unit
  std::uint8_t image[kSystemConfigBytes];
};

// Its lock also keeps two senders of a command from mixing their bytes at +0xD00.
pixbase::SharedBlock& ChannelBlock() {
  static auto* block = new pixbase::SharedBlock(u"PIXBASE_CONFIG", u"PIXBASE_CHANNEL_LOCK", sizeof(KeptConfig));
  return *block;  // never destroyed, as the screen
}

}  // namespace

int DD_AppSendToCRV(const void* command) {
  using namespace pixbase;
  if (command == nullptr) return 0;
  SharedBlockGuard channel(ChannelBlock());
  std::memcpy(CommMap() + kLauncherCommandOffset, command, kLauncherCommandBytes);
  PostNoticeMagic(kNoticeCommandWaits);
  return 1;
}

int DD_SaveSystemConfig(const void* image, std::size_t length) {
  using namespace pixbase;
  if (image == nullptr || length == 0 || length > kSystemConfigBytes) return 0;
  SharedBlockGuard channel(ChannelBlock());
  auto& kept = *static_cast<KeptConfig*>(channel.data());
  if (!kept.handedOver) std::memcpy(kept.image, CommMap() + kPublishedConfigOffset, kSystemConfigBytes);
  std::memcpy(kept.image, image, length);
  kept.handedOver = 1;
  PostNoticeMagic(kNoticeConfigChanged);
  return 1;
}

int DD_GetSystemConfig(void* buffer) {
  if (buffer == nullptr) return 0;
  pixbase::SharedBlockGuard channel(ChannelBlock());
  const auto& kept = *static_cast<const KeptConfig*>(channel.data());
  if (!kept.handedOver) return 0;
  std::memcpy(buffer, kept.image, kSystemConfigBytes);
  return 1;
}
