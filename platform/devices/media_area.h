#pragma once
// The media board's receive area: a section of the unit that the board makes and writes its whole
// state into (media_state.h), each change written whole under a sequence counter. The counter is
// odd while a write is under way; a reader copies the state and keeps the copy only when the
// counter was even and unchanged around it, so it never takes half of one write.
//
// Layout: u32 magic, u32 sequence, u32 length, u32 spare, then `length` bytes of state.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace devices {

inline constexpr std::u16string_view kMediaAreaName = u"MediaBoardReceiveArea";
inline constexpr std::size_t kMediaAreaBytes = 4u << 20;
inline constexpr std::size_t kMediaAreaHeaderBytes = 16;
inline constexpr std::uint32_t kMediaAreaMagic = 0x3141424Du;  // "MBA1"

// Writes a state into the area at `view` (kMediaAreaBytes long); false when it does not fit.
bool PublishMediaArea(void* view, std::span<const std::uint8_t> state);
// Empties the area: a reader finds no state.
void ClearMediaArea(void* view);

// The counter; it changes with every write.
std::uint32_t MediaAreaSequence(const void* view);

enum class AreaRead {
  Copied,   // `state` holds a whole state (perhaps empty: the area was cleared)
  Busy,     // a write was under way: try again later
  Damaged,  // the header does not hold (no magic, a length beyond the area)
};

// Copies the state out of the area at `view`, which is `viewBytes` long; never reads outside it.
AreaRead ReadMediaArea(const void* view, std::size_t viewBytes, std::vector<std::uint8_t>* state,
                       std::uint32_t* sequence);

}  // namespace devices
