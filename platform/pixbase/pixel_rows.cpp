// Eight pixels at a time in 16-bit lanes (the compiler's vector types, which it maps onto the
// machine's vector unit at any optimisation level): the channel products of Blend565 stay below
// 63 * 32, so they fit a lane. The last few pixels of a run go one by one.
#include "platform/pixbase/pixel_rows.h"

#include <cstring>

#include "platform/pixbase/rgb565.h"

namespace pixbase {
namespace {

typedef uint16_t Lanes __attribute__((vector_size(16)));
typedef uint8_t ByteLanes __attribute__((vector_size(8)));
constexpr size_t kLanes = 8;

Lanes Load(const uint16_t* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store(uint16_t* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

Lanes LoadAlpha32(const uint8_t* p) {
  ByteLanes bytes;
  std::memcpy(&bytes, p, sizeof bytes);
  return (__builtin_convertvector(bytes, Lanes) + 4) >> 3;
}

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
    Store(out + i, Blend(Load(colour + i), Load(out + i), LoadAlpha32(alpha + i)));
  }
  for (; i < count; ++i) out[i] = Blend565(colour[i], out[i], Alpha8To32(alpha[i]));
}

void CopyRowWhereOpaque(uint16_t* out, const uint16_t* colour, const uint8_t* alpha, size_t count) {
  size_t i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    ByteLanes bytes;
    std::memcpy(&bytes, alpha + i, sizeof bytes);
    const Lanes opaque = __builtin_convertvector(bytes != 0, Lanes);  // all ones where alpha is not 0
    Store(out + i, (Load(colour + i) & opaque) | (Load(out + i) & ~opaque));
  }
  for (; i < count; ++i)
    if (alpha[i] != 0) out[i] = colour[i];
}

void BlendRowUniform(uint16_t* out, const uint16_t* colour, uint32_t alpha32, size_t count) {
  const Lanes alpha = Lanes{} + static_cast<uint16_t>(alpha32);
  const Lanes black{};
  size_t i = 0;
  for (; i + kLanes <= count; i += kLanes)
    Store(out + i, Blend(colour != nullptr ? Load(colour + i) : black, Load(out + i), alpha));
  for (; i < count; ++i) out[i] = Blend565(colour != nullptr ? colour[i] : 0, out[i], alpha32);
}

}  // namespace pixbase
