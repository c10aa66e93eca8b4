#pragma once
// The EQ screen's own state, kept between paints and rebuilt on every entry: the knobs as they are
// shown and dragged, the values the texts were last rendered from, and the preset carousel's
// motion. The carousel's offset, speed and settle count are the touch state's shared motion words
// (RowOffset, DragVelocity, DragCounter), which every pen-down clears.

#include <array>
#include <cstdint>

#include "framework/shared_word.h"
#include "setting/eq/eq_dial.h"

namespace setting {

struct EqScreenState {
  std::array<SharedWord<std::int32_t>, EQ_KNOBS> m_EqKnobPos;
  std::array<SharedWord<std::int32_t>, EQ_KNOBS> m_EqKnobCentreX;
  std::array<SharedWord<std::int32_t>, EQ_KNOBS> m_EqKnobCentreY;
  SharedWord<std::uint8_t> m_EqFreqZone;
  std::array<SharedWord<std::uint8_t>, EQ_KNOBS> m_EqKnobShown;
  std::array<SharedWord<std::uint8_t>, EQ_KNOBS> m_EqFreqShown;
  std::array<SharedWord<std::uint8_t>, EQ_BANDS> m_EqBandShown;
  SharedWord<std::uint8_t> m_OldEQType;
  SharedWord<std::uint8_t> m_OldMOVEEQType{1};
  SharedWord<std::int32_t> m_MoveDrag;
  SharedWord<std::uint8_t> m_MoveTouched;
  SharedWord<std::uint32_t> m_MoveByUser;
  SharedWord<std::uint32_t> m_MoveSent;
  SharedWord<std::uint32_t> m_MoveQuiet;
  SharedWord<std::uint32_t> m_MoveRevertTick;
  SharedWord<std::uint32_t> LastHour{255};    // of the clock texture
  SharedWord<std::uint32_t> LastMinute{255};
  SharedWord<std::uint32_t> ShownFace;        // 1 while the band face's textures are rendered
};

EqScreenState& EqScreen();
void ResetEqScreenState();

// EqType 3 shows the eleven-band face, every other type the knobs.
inline constexpr std::uint8_t EQ_TYPE_BANDS = 3;
bool EqBandFace();

}  // namespace setting
