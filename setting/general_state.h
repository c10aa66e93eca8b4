#pragma once
// GeneralScreenState: the general settings screen's list, tabs, slide-in, popups and dialogs. The
// storage-card program list and the other settings screens use its list fields too and reset what
// they use on their own first paint. The pen handlers write the touch and choice fields on the
// window thread, the paint the rest on the redraw thread; every field is one byte or 32-bit word
// written whole. RowOffset, FlingSpeed and DragCounter are the shared motion words of TouchState.

#include <cstdint>

#include "setting/setting_state.h"

namespace setting {

inline constexpr std::int32_t ROW_HEIGHT = 80;
inline constexpr std::uint32_t DEFAULT_SAMPLE_INTERVAL = 43;
inline constexpr std::uint8_t POPUP_REOPEN_MARKER = 250;

struct GeneralScreenState {
  SharedWord<std::uint8_t> GeneralTab{1};
  SharedWord<std::uint8_t> ShownTab{1};
  SharedWord<std::uint8_t> PreviousTab{1};
  SharedWord<std::uint32_t> FirstRow{1};
  SharedWord<std::uint32_t> RowCount;
  SharedWord<std::uint32_t> SelectedRow;
  SharedWord<std::uint32_t> SelectedSlot;
  SharedWord<std::int32_t> DragDistance;
  SharedWord<std::uint32_t> SampleInterval{DEFAULT_SAMPLE_INTERVAL};
  SharedWord<float> DragVelocity;
  SharedWord<float> PreviousVelocity;
  SharedWord<std::uint32_t> SampleStartTick;
  SharedWord<std::int32_t> SampleStartY;
  SharedWord<std::uint8_t> SampleRunning;
  SharedWord<std::uint8_t> ListGrabbed;
  SharedWord<std::uint32_t> SlideStep;
  SharedWord<std::uint32_t> SlideDone;
  SharedWord<std::int32_t> SlideOffset;  // of the latest paint
  SharedWord<std::uint32_t> TabChanged;  // the new tab's labels stand in slots 11 onward
  SharedWord<std::uint8_t> PopupNumber;
  SharedWord<std::uint32_t> PopupState;
  SharedWord<std::uint8_t> PopupTexturesPending;  // the paint builds the opened popup's textures
  SharedWord<std::uint32_t> ConfirmDialogState;   // tab 1's question: 1 shown
  SharedWord<std::uint32_t> ResetDialogShown;
  SharedWord<std::uint8_t> ResetDialogTexts;
  SharedWord<std::uint8_t> ClockHour{0xFF};
  SharedWord<std::uint8_t> ClockMinute{0xFF};
  // The storage-card program list (screen 11).
  SharedWord<std::uint8_t> NamesLoaded;
  SharedWord<std::uint8_t> NameRing;
  SharedWord<std::uint32_t> NameRingRow;
  SharedWord<std::uint32_t> ProgramDialogShown;
  SharedWord<std::uint32_t> NoProgramsTick;
};

GeneralScreenState& General();
void ResetGeneralScreenState();

// Feature bit n of the StatusBlock's FeatureByte.
inline bool FeatureBit(int n) { return (Status().FeatureByte >> n) & 1; }

// The rows of a tab of the general screen: tab 1 ten with feature bit 1 (else nine), tab 2 seven
// with feature bit 0 (else six), tab 3 three, tab 4 five; 0 for another tab.
std::uint32_t GeneralRowCount(std::uint8_t tab);

// The slide-in of the general screen's list and of the sound pages: the slide offset of this paint
// (204, 120, 50, 20, then 0 and the slide is done); each step asks for another paint.
// The slide offset of this paint (204, 120, 50, 20, then 0 and the slide is done); each step asks
// for another paint.
int NextSlideOffset();

}  // namespace setting
