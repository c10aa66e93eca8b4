#pragma once
// The per-row pixel loops of the OSD layer: atlas indexes into the window, window indexes into
// RGB565 colours with their coverage mask, and the layer over what lies under it. The copies and the
// composition go eight pixels at a time (pixel_lanes.h).
#include <cstdint>

namespace pixbase {

// Copies `count` atlas indexes into window indexes; the X form keeps the window's pixel where the
// atlas holds index 0.
void CopyIndexes(const std::uint8_t* from, std::uint16_t* to, int count);
void CopyIndexesKeepingZero(const std::uint8_t* from, std::uint16_t* to, int count);

// How much of a presented row the OSD layer covers.
enum class RowCover : std::uint8_t { None = 0, Part = 1, Full = 2 };

// Converts one row of kScreenWidth window indexes (kOsdTransparent where transparent) into colours
// by their low byte through `colours` (256 entries) and a mask of 0xFFFF where opaque, 0 (colour 0)
// where transparent.
RowCover PresentIndexRow(const std::uint16_t* indexes, const std::uint16_t* colours,
                         std::uint16_t* pixels, std::uint16_t* mask);

// One row of kScreenWidth pixels: the OSD pixel where the mask is set, else the pixel under it.
void ComposeRow(const std::uint16_t* under, const std::uint16_t* osd,
                const std::uint16_t* mask, std::uint16_t* out);

}  // namespace pixbase
