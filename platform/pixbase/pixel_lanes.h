#pragma once
// Eight pixels at a time in 16-bit lanes: the compiler's vector types, which it maps onto the
// machine's vector unit at any optimisation level.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pixbase {

typedef std::uint16_t Lanes __attribute__((vector_size(16)));
typedef std::uint8_t ByteLanes __attribute__((vector_size(8)));
inline constexpr std::size_t kLanes = 8;

inline Lanes LoadLanes(const std::uint16_t* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline ByteLanes LoadByteLanes(const std::uint8_t* p) {
  ByteLanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

inline void StoreLanes(std::uint16_t* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

// All ones in the lanes whose byte is not 0, else 0.
inline Lanes NonZeroMask(ByteLanes bytes) { return __builtin_convertvector(bytes != 0, Lanes); }

}  // namespace pixbase
