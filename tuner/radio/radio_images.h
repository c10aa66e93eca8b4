#pragma once
// The images of the radio screen around its dial: the feature indicator, the state marks, the two
// halves that open over the dial, the preset buttons, the band indicators and the pressed look of
// the button under the pen. Each draws section 1 records (section 2 where named) with the radio's
// draw flags.

#include <cstdint>

namespace tuner {

void DrawFeatureIndicator(std::uint16_t* buffer);
// The marks of the indicator bytes; on the first paint the two mark icons also wait for the
// marks' own bit.
void DrawStateMarks(std::uint16_t* buffer, bool firstPaint);
// The dial halves: stepped open while the dial opens, at their places once it is open.
void DrawDialHalves(std::uint16_t* buffer);
void DrawDialHalvesClosed(std::uint16_t* buffer);
void DrawPresetButtons(std::uint16_t* buffer, bool withSelectedPreset);
void DrawBandIndicators(std::uint16_t* buffer);
void DrawPressedButton(std::uint16_t* buffer);

}  // namespace tuner
