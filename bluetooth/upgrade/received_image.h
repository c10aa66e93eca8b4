#pragma once
// The image received over the module, as the upgrade takes it: the receiver keeps it in the
// UploadBuffer and saves it at OPP_UPGRADE_FILE; the upgrade reads it from there while the buffer is
// held, and a successful upgrade deletes the file. An image above the upload bound is refused.
#include <cstdint>
#include <string_view>

#include "bluetooth/mirror/received_image_path.h"

namespace bluetooth {

// The largest image taken, the upload bound's default.
inline constexpr std::uint32_t UPLOAD_BOUND_BYTES = 16u * 1024 * 1024;

}  // namespace bluetooth
