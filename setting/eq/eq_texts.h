#pragma once
// The EQ screen's text textures, each in its numbered slot: 0 clock, 1 title, 3..5 knob values,
// 6..8 knob captions, 9..11 frequency texts (the band face uses 3..13 for its band values), 14..21
// the names of EQ types 1..8, 22 the band face's caption, 23..33 the band captions.

#include <cstdint>

namespace setting {

inline constexpr int EQ_CLOCK_SLOT = 0;
inline constexpr int EQ_TITLE_SLOT = 1;
inline constexpr int EQ_KNOB_VALUE_SLOT = 3;    // + knob 0..2
inline constexpr int EQ_KNOB_CAPTION_SLOT = 6;  // + knob
inline constexpr int EQ_FREQUENCY_SLOT = 9;     // + knob
inline constexpr int EQ_BAND_VALUE_SLOT = 3;    // + band 0..10
inline constexpr int EQ_BAND_FACE_CAPTION_SLOT = 22;
inline constexpr int EQ_BAND_CAPTION_SLOT = 23;  // + band

void RenderEqClock();
void RenderEqTitle();
// "%s %d": the knob's language text (60, 61, 62) and its position - 14; in the knob's own label
// record on entry, in TEXT 2's later.
void RenderKnobValue(int knob, bool ownRecord);
void RenderKnobCaption(int knob);
void RenderKnobFrequency(int knob);
// "%02d" with the band's value - 14.
void RenderBandValue(int band);
void RenderTypeNames();
// Slot 22 and the band captions "63" .. "16K".
void RenderBandCaptions();
// The slots of the face now shown (knobs or bands), as on entry.
void RenderFaceTexts();

}  // namespace setting
