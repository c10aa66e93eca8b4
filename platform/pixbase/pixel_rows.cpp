// Eight pixels at a time in 16-bit lanes (pixel_lanes.h): the channel products of Blend565 stay
// below 63 * 32, so they fit a lane. The last few pixels of a run go one by one.
#include "platform/pixbase/pixel_rows.h"

#include <cstring>

#include "platform/pixbase/pixel_lanes.h"
#include "platform/pixbase/rgb565.h"

namespace pixbase {
namespace {

Lanes LoadAlpha32(const uint8_t* p) { return (__builtin_convertvector(LoadByteLanes(p), Lanes) + 4) >> 3; }

Lanes Blend(Lanes src, Lanes dst, Lanes alpha32) {
  const Lanes keep = 32 - alpha32;
  const Lanes r = ((src >> 11) * alpha32 + (dst >> 11) * keep) >> 5;
  const Lanes g = (((src >> 5) & 63) * alpha32 + ((dst >> 5) & 63) * keep) >> 5;
  const Lanes b = ((src & 31) * alpha32 + (dst & 31) * keep) >> 5;
  return r << 11 | g << 5 | b;
}

}  // namespace

void BlendRowByAlpha(uint16_t* out, const uint16_t* colour, const uint8_t* alpha, size_t count) {
  size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    // Runs of clear and of opaque pixels (an image's margins and its body) give what the blend
    // would: the buffer's pixels, or the image's.
    uint64_t run;
    std::memcpy(&run, alpha + i, sizeof run);
    if (run == 0) continue;
    if (run == ~uint64_t{0}) {
      std::memcpy(out + i, colour + i, kLanes * sizeof(uint16_t));
      continue;
    }
    StoreLanes(out + i, Blend(LoadLanes(colour + i), LoadLanes(out + i), LoadAlpha32(alpha + i)));
  }
  for (; i < count; ++i) out[i] = Blend565(colour[i], out[i], Alpha8To32(alpha[i]));
}

void CopyRowWhereOpaque(uint16_t* out, const uint16_t* colour, const uint8_t* alpha, size_t count) {
  size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    const Lanes opaque = NonZeroMask(LoadByteLanes(alpha + i));
    StoreLanes(out + i, (LoadLanes(colour + i) & opaque) | (LoadLanes(out + i) & ~opaque));
  }
  for (; i < count; ++i)
    if (alpha[i] != 0) out[i] = colour[i];
}

void BlendRowUniform(uint16_t* out, const uint16_t* colour, uint32_t alpha32, size_t count) {
  const Lanes alpha = Lanes{} + static_cast<uint16_t>(alpha32);
  const Lanes black{};
  size_t i = 0;
  for (; i + kLanes <= count; i += kLanes)
    StoreLanes(out + i, Blend(colour != nullptr ? LoadLanes(colour + i) : black, LoadLanes(out + i), alpha));
  for (; i < count; ++i) out[i] = Blend565(colour != nullptr ? colour[i] : 0, out[i], alpha32);
}

}  // namespace pixbase
