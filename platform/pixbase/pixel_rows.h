#pragma once
// The inner loops of drawing: runs of RGB565 pixels combined with a run of source pixels. Each
// gives exactly what Blend565 gives pixel by pixel.
#include <cstddef>
#include <cstdint>

namespace pixbase {

// out[i] = Blend565(colour[i], out[i], Alpha8To32(alpha[i])).
void BlendRowByAlpha(uint16_t* out, const uint16_t* colour, const uint8_t* alpha, size_t count);

// out[i] = colour[i] where alpha[i] is not 0.
void CopyRowWhereOpaque(uint16_t* out, const uint16_t* colour, const uint8_t* alpha, size_t count);

// out[i] = Blend565(colour[i], out[i], alpha32) for one alpha of 0..32; black for no colour.
void BlendRowUniform(uint16_t* out, const uint16_t* colour, uint32_t alpha32, size_t count);

}  // namespace pixbase
