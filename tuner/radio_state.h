#pragma once
// The radio screen's own state between paints, kept process-wide: the dial (the value shown, the
// entry sweep, the opening animation, the drag), the values the texts were last built from, the
// PTY list and the status overlay's banner. Written by the redraw thread (the renderer) and, for
// the touch flags, by the window thread; every field is one word written whole.

#include <cstddef>
#include <cstdint>

#include "framework/shared_word.h"
#include "tuner/status_block.h"

namespace tuner {

inline constexpr std::uint8_t NO_BANNER = 255;
inline constexpr std::uint8_t TEXTURES_TAKEN_OVER = 2;  // TextureOwner: the next radio paint rebuilds every text
inline constexpr std::size_t PRESETS_PER_BAND = 6;

struct DialRecords {
  SharedWord<std::int32_t> DialValue;          // the frequency on the dial, sent by the TuneCommand
  SharedWord<std::int32_t> SweepValue;         // entry sweep: the value it starts from
  SharedWord<std::int32_t> SweepSteps;         // steps still to go
  SharedWord<std::uint32_t> SweepDone;
  SharedWord<std::uint32_t> DialState;         // 0 needle sliding in, 1 the halves opening, 2 open
  SharedWord<std::uint32_t> DialOpening;       // the needle's or the halves' offset in pixels
  SharedWord<std::int32_t> DialPreviewFrequency;  // the base of the frequency shown while the dial opens
  SharedWord<std::int32_t> DragDelta;          // pixels of the latest paint's drag (positive: pen moved left/down)
  SharedWord<std::uint8_t> TapSettle;          // a drag counts once this reaches 7 (8 for the lists)
  SharedWord<std::int32_t> ListVelocity;       // hundredths of a pixel per millisecond
  SharedWord<std::int32_t> ScrollOffset;       // pixel offset of the list rows
};

struct TextRecords {
  SharedWord<std::uint32_t> TextureOwner;      // TEXTURES_TAKEN_OVER: rebuild all at the next paint
  SharedWord<std::uint32_t> OverlayTextures;   // the panel's or the list's textures are built (2)
  SharedWord<std::uint8_t> LastClockHour{0xFF};
  SharedWord<std::uint8_t> LastClockMinute{0xFF};
  SharedWord<std::uint8_t> LastRadioMode{0xFF};
  SharedWord<std::uint8_t> LastCaptionMode{0xFF};
  Byte LastPsName[PS_NAME_BYTES + 1];
  SharedWord<std::int32_t> LastFrameFrequency{-1};
  SharedWord<std::int32_t> FreqTextValue{-1};  // the value slot 2 was last built from
  SharedWord<std::uint8_t> LastBand{0xFF};
  SharedWord<std::int32_t> LastPresetValue[PRESETS_PER_BAND];
  Byte LastPresetInitial[PRESETS_PER_BAND];
};

struct PtyListState {
  SharedWord<std::int32_t> ListTop{1};         // the row at the top, 1..27
  SharedWord<std::int32_t> RingTop{1};         // the top row the texture ring was built for
  SharedWord<std::int32_t> RingBase;           // 0..6
  SharedWord<std::int32_t> SelectedRow;        // 1..31, 0 none
  SharedWord<std::uint32_t> ListDragActive;
  SharedWord<std::uint32_t> FlickSampling;
  SharedWord<std::uint32_t> FlickStartTick;
  SharedWord<std::int32_t> FlickStartY;
  SharedWord<std::int32_t> FlickElapsed;
  float Speed = 0, PreviousSpeed = 0;          // pixels per millisecond; the redraw thread's own
  SharedWord<std::uint32_t> SnapToZero;
};

struct RadioScreenState {
  DialRecords Dial;
  TextRecords Texts;
  PtyListState Pty;
  SharedWord<std::uint32_t> BackgroundSaved;   // the static background is kept as the saved screen image
  SharedWord<std::uint32_t> PanelUsedBefore;   // the panel (or the PTY list) has set up its textures
  SharedWord<std::uint32_t> DrawerSubPanel;    // the FunctionDrawer's two-option panel, 2 shown
  SharedWord<std::uint32_t> DrawerFirstItem{1};
  SharedWord<std::uint32_t> DrawerCloseRequest;  // the drawer asks the radio renderer to close it
  // The status overlay and the background.
  SharedWord<std::uint8_t> BannerSource{NO_BANNER};
  SharedWord<std::int32_t> BannerOffset;
  SharedWord<std::uint32_t> AnimFrame;
};

RadioScreenState& Radio();

}  // namespace tuner
