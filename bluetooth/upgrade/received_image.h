#pragma once
// The image received over the module, as the upgrade takes it: the receiver keeps it in the
// UploadBuffer and saves it at the path below; the upgrade reads it from there while the buffer is
// held, and a successful upgrade deletes the file. An image above the upload bound is refused.
#include <cstdint>
#include <string_view>

namespace bluetooth {

inline constexpr std::u16string_view kReceivedImagePath = u"\\NandStore\\OPP_Upgrade.dfu";

// The largest image taken, the upload bound's default.
inline constexpr std::uint32_t UPLOAD_BOUND_BYTES = 16u * 1024 * 1024;

}  // namespace bluetooth
