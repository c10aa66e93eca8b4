#pragma once
// Setting's process-wide state, one struct per role, reachable from one place and reset between
// tests: what the frames say (StatusBlock and the per-screen data), which screen is shown and how
// far its painting is, and the touch in progress. Every field is one byte or 32-bit word written
// whole: the receive thread writes the frame fields, the window thread the touch fields, the redraw
// thread reads them all without a lock (a renderer may see a frame half refreshed and shows the
// rest at its next paint).

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/comm_map_layout.h"
#include "framework/shared_word.h"

namespace setting {

template <std::size_t N>
using SharedBytes = std::array<SharedWord<std::uint8_t>, N>;

// Setting's copy of the McuStateRecord fields it uses (field numbers 0..21; 4 and 15 unused).
struct StatusBlock {
  SharedWord<std::uint8_t> YearHigh;       // frame byte 2
  SharedWord<std::uint8_t> YearLow;        // 3
  SharedWord<std::uint8_t> Month;          // 4
  SharedWord<std::uint8_t> Day;            // 5
  SharedWord<std::uint8_t> HourByte;       // 7: bits 0-4 hour, 0x20 afternoon, 0x40 24-hour display
  SharedWord<std::uint8_t> Minute;         // 8
  SharedWord<std::uint8_t> OverlayByte;    // 9: 0x40 volume popup (level in bits 0-5), 0x80 mute
  SharedWord<std::uint8_t> Second;         // 13
  SharedWord<std::uint8_t> Flags10;        // 10
  SharedWord<std::uint8_t> Flags11;        // 11
  SharedWord<std::uint8_t> EqType;         // 12
  SharedWord<std::uint8_t> RegionCode;     // 21
  SharedWord<std::uint8_t> ActiveSource;   // 25
  SharedWord<std::uint8_t> IndicatorByte;  // 27: 0x10 numbered indicator, low nibble its number
  SharedWord<std::uint8_t> Flags26;        // 26
  SharedWord<std::uint8_t> Flags30;        // 30: 0x20 the delay page for 0x64 and 0x66
  SharedWord<std::uint8_t> Byte32;         // 32: 2 adds a text under the volume popup
  SharedWord<std::uint8_t> Byte33;         // 33
  SharedWord<std::uint8_t> Byte34;         // 34
  SharedWord<std::uint8_t> FeatureByte;    // 35
};

inline constexpr std::size_t VERSION_TEXT_BYTES = 20;

// Per-screen data that the frames fill; the screens give their meanings.
struct ScreenData {
  std::array<SharedBytes<VERSION_TEXT_BYTES>, 3> VersionTexts;  // three narrow strings, not terminated
  SharedBytes<4> GeneralData;
  SharedBytes<17> EqData;
  SharedBytes<18> SoundData;
  SharedBytes<2> SoundChoiceData;
  SharedBytes<16> MarkedKeysData;
  SharedBytes<8> HiddenData;
};

// Setting's screen numbers.
enum SettingScreen : std::uint32_t {
  SCREEN_NONE = 0,  // after a show, until the first frame is mapped
  SCREEN_MAIN_MENU = 4,
  SCREEN_GENERAL = 5,
  SCREEN_EQ = 6,
  SCREEN_VERSION_INFO = 10,
  SCREEN_CARD_PROGRAMS = 11,
  SCREEN_SOUND_POSITION = 12,
  SCREEN_SUBWOOFER = 13,
  SCREEN_LANGUAGE = 14,
  SCREEN_SOUND_CHOICE = 15,
  SCREEN_LEVEL = 16,
  SCREEN_MARKED_KEYS = 17,
  SCREEN_OPTION_LIST = 18,
  SCREEN_HIDDEN = 20,
  SCREEN_SOUND_DELAY = 64,
};

inline constexpr std::size_t DRAWN_VALUE_CACHE_BYTES = 10;
inline constexpr std::uint8_t DRAWN_VALUE_REBUILD = 127;  // the renderer builds that text again
inline constexpr std::uint32_t NO_LANGUAGE = 255;

struct ScreenState {
  SharedWord<std::uint32_t> CurrentScreen;
  SharedWord<std::uint32_t> RedrawFlag;        // a paint is due
  SharedWord<std::uint8_t> CurrentModeCode;    // of the last frame handled
  SharedWord<std::uint32_t> LastDrawnScreen;   // 0 after a show or hide
  SharedWord<std::uint32_t> FirstPaintDone;    // 0 while the next paint is a first paint
  SharedWord<std::uint32_t> StaticLayerSaved;  // the renderers that keep a static layer
  SharedWord<std::uint32_t> HomePanelState;    // the main menu's icon panel
  SharedWord<std::uint8_t> LevelPageRequest;   // while set, 0x60 shows the level page
  SharedWord<std::uint32_t> SoundPageVariant{1};
  SharedBytes<DRAWN_VALUE_CACHE_BYTES> DrawnValueCache;
  SharedWord<std::uint32_t> LastLanguage{NO_LANGUAGE};  // whose texts are in the TextTable
  SharedWord<std::uint32_t> LastFeatureByte{255};
  SystemConfig ConfigCopy{};                   // written by the receive thread on show and 0x10
};

// The touch in progress (window thread) and the motion words the screens share.
struct TouchState {
  SharedWord<std::uint32_t> PressedId;  // found by the pen-down hit test, 0 = none
  SharedWord<std::uint32_t> HighlightId;
  SharedWord<std::uint32_t> PenIsDown;
  SharedWord<std::int32_t> PenDownX, PenDownY;
  SharedWord<std::int32_t> PenDeltaX, PenDeltaY;
  SharedWord<std::uint32_t> PenDownTick;
  std::array<SharedWord<std::int32_t>, 2> PenSampleX;  // [0] previous, [1] newest
  std::array<SharedWord<std::int32_t>, 2> PenSampleY;
  SharedWord<std::uint32_t> PenSampleTick;
  SharedWord<std::uint32_t> PenMoveTick;
  SharedWord<std::uint32_t> HomeDragActive;
  SharedWord<std::int32_t> HomePressX, HomePressY;
  SharedWord<std::uint32_t> HomePressTick;
  SharedWord<std::uint32_t> HomeHoldTick;
  // Kinetic list and carousel words (the EQ carousel calls DragVelocity m_MoveSpeed and RowOffset
  // m_MoveOffset).
  SharedWord<std::int32_t> RowOffset;
  SharedWord<std::int32_t> FlingSpeed;
  SharedWord<std::int32_t> DragVelocity;
  SharedWord<std::int32_t> PreviousVelocity;
  SharedWord<std::int32_t> DragCounter;
  // The EQ screen's touch flags.
  SharedWord<std::uint32_t> EqRefresh;                  // m_EqRefresh
  std::array<SharedWord<std::uint32_t>, 3> KnobDragging;  // one per knob
  SharedWord<std::uint32_t> EqLongPress;
  SharedWord<std::uint32_t> EqHoldRepeat;
  // The option list's motion value: a release while it is not 0 does nothing.
  SharedWord<std::int32_t> OptionListMotion;
};

StatusBlock& Status();
ScreenData& Data();
ScreenState& Screens();
TouchState& Touch();

// Everything back to the state before InitApp.
void ResetSettingState();

}  // namespace setting
