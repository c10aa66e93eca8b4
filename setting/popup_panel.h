#pragma once
// The popup panel of the hidden settings and the option list: its top and bottom images `e`
// pixels apart from where the skin puts them, with the white-edged black body between them.

#include <cstdint>

#include "framework/skin_records.h"

namespace setting {

void DrawPopupPanel(std::uint16_t* buffer, const SkinIcon& top, const SkinIcon& bottom, std::int32_t e);

}  // namespace setting
