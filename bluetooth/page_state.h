#pragma once
// The main screen's page and touch state: what the first paint resets, what the views read and what
// the touch handlers write. Each field is a byte or an aligned 32-bit word written whole; the window
// thread (touch, timers), the receive thread and the redraw thread share them without locks.
#include <cstddef>
#include <cstdint>

#include "bluetooth/link_state.h"

namespace bluetooth {

inline constexpr std::size_t DIAL_BUFFER_BYTES = 41;
inline constexpr std::size_t DTMF_BUFFER_BYTES = 30;
inline constexpr std::size_t FAVOURITE_COUNT = 10;
inline constexpr std::size_t FAVOURITE_BYTES = 40;
inline constexpr std::size_t SEARCH_KEY_LETTERS = 5;

enum PhonePageCode : std::uint32_t {
  DialPage = 0,
  FavouritesPage = 5,
  PhonebookPage = 6,
  DialPageShown = 7,  // the dial page, also while a phone is being connected
};

struct PagePoint {
  std::int32_t x, y;
};

struct PageState {
  // The dial pad and the in-call keypad.
  char DialBuffer[DIAL_BUFFER_BYTES];
  std::uint8_t DialLength;
  char DtmfBuffer[DTMF_BUFFER_BYTES];
  std::uint32_t DtmfLength;
  // The popup, the selection and the pressed button.
  std::uint32_t MenuPopup;
  std::uint32_t SelectedRow;    // 26-30: the shown row 0-4 of a list; 0 none
  std::uint32_t SelectedEntry;  // the phonebook page's selected row
  std::uint32_t HighlightButton;
  std::uint32_t PressedButton;    // the id found at pen down; 0 none
  std::uint32_t TitleSwipeArmed;  // the music view's title strip took the pen down
  PagePoint PenPoint;      // the pen now
  PagePoint PenDownPoint;  // where the pen went down (the list scrolling moves it)
  // The favourites page and its editor.
  std::uint32_t FavouriteEditing;
  std::uint32_t FavouriteEditSlot;  // 1-10
  std::uint8_t FavouriteEditLength;
  char FavouriteEditBuffer[41];
  std::uint32_t FavouriteTexturesBuilt;
  char FavouriteCache[FAVOURITE_COUNT][FAVOURITE_BYTES];
  // The phonebook page's options, search key and letter keys.
  std::uint32_t PhonebookOptionConfirm, PhonebookOption, PhonebookOptions;
  char SearchKey[SEARCH_KEY_LETTERS];
  std::uint8_t SearchKeyLength;
  std::uint8_t SearchKeyWide[2 * SEARCH_KEY_LETTERS];  // UTF-16LE, Russian and Hebrew
  std::uint8_t SearchKeyWideLength;                    // bytes
  std::uint32_t LastLetterKey, LetterTapCount, LastLetterTick, LetterCase;
  std::uint32_t KeyDownTick;
  // The phonebook page's paging and rows.
  std::uint32_t PhonebookDragArmed;
  std::uint32_t PhonebookScrollState;
  std::uint8_t PhonebookRowCache[PB_ROWS][PB_FIELD_BYTES];
  std::uint32_t RowTexturesBuilt;
  std::uint32_t PhonebookNoticeShown;
  std::uint32_t CursorBlink, MarqueeTick, MarqueeStart;
  // Frame counters and the music view's idle state.
  std::uint32_t BlinkCounter;
  std::uint32_t BusyFrame;      // 0-15: the busy animation of the phone view and the upgrade screen
  std::uint32_t CallAnimFrame;  // 0-5
  std::uint32_t MusicIdle;
  std::uint32_t IdleStartTick;  // when the music area was last touched, in ms
  std::uint32_t IdleStep;       // 0-22: the animation's frame counter
  std::uint32_t ArtistScrollStep, AlbumScrollStep;  // the title line counts in BlinkCounter
  // The phone view's header and the texts the frame keeps.
  std::uint32_t HeaderSaved;
  std::uint8_t LastHfState;
  std::uint8_t ClockTextTime[2];  // hour, minute of the clock text in slot 0
  char CallerNameCopy[40];
  char DialNumberCopy[30];
  std::uint32_t AudioTransferSent;  // [20 03] and "ft" went for this stretch of the active call
  // The mirror notice of the frame.
  std::uint32_t MirrorNoticeShown, MirrorNoticeStep;
  // The five-row lists' scrolling and the names their row slots were rendered from.
  std::uint32_t ListDragArmed;
  std::int32_t ListScrollOffset, DragDelta, ScrollVelocity;
  std::uint32_t DragSampleValid, DragSampleTick;
  std::int32_t DragSampleY;
  std::uint32_t DragSampleInterval;
  float PrevDragSpeed, LastDragSpeed;
  char FoundNameCache[LIST_ROWS][NAME_BYTES];
  char PairedNameCache[LIST_ROWS][NAME_BYTES];
  // The image of "BT_FavorData.dat".
  char FavouritesTable[FAVOURITE_COUNT][FAVOURITE_BYTES];
};

}  // namespace bluetooth
