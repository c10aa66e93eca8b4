#pragma once
// What the module's replies about links, calls, device lists, music and the phonebook make of the
// phone's state: the device lists, the link and call flags, the music record and the phonebook's
// five-row page buffers, with the view state of the screens that these replies reset. Each field is
// a byte or an aligned 32-bit word written whole; text fields are cleared before they are filled.
#include <cstddef>
#include <cstdint>

namespace bluetooth {

inline constexpr std::size_t ADDRESS_CHARS = 12;
inline constexpr std::size_t NAME_BYTES = 30;
inline constexpr std::size_t LIST_ROWS = 8;

enum ListStateCode : std::uint8_t {
  ListIdle = 0,
  ListSearching = 1,
  ListSearchDone = 3,
  ListPairing = 4,
  ListPaired = 5,
  ListPairFailed = 6,
};

// A phone of a list: two state digits, its name (NUL-padded) and its 12-character address.
struct DeviceEntry {
  std::uint8_t StateDigit1;
  std::uint8_t StateDigit2;
  char Name[NAME_BYTES];
  char Address[ADDRESS_CHARS];
};
static_assert(sizeof(DeviceEntry) == 44);

struct LinkState {
  DeviceEntry FoundList[LIST_ROWS];  // the phones of the current search (PQ)
  std::uint32_t FoundCount;          // rows of this search
  std::uint8_t FoundTotal;           // rows of the last finished search
  std::uint8_t FoundAny;             // a PQ row came since start-up
  DeviceEntry PairedList[LIST_ROWS];  // the module's paired phones (SD)
  std::uint32_t PairedCount;
  std::uint8_t PairedListShown;  // rows shown; 0: no list shown
  std::uint8_t ConnectedRow;     // 1-based row of the connected phone; 0 none
  char ConnectedAddress[ADDRESS_CHARS];
  std::uint32_t SearchActive;
  std::uint32_t SearchTimerArmed;  // timer 18
  std::uint32_t CallerNameKnown;
  std::uint32_t CallClockArmed;   // timer 10
  std::uint32_t CallNoticeArmed;  // timer 13
  std::uint32_t HfConnectPending;    // "fc1" on the next DF
  std::uint32_t MusicAfterHf;        // after the next FC, connect music too
  std::uint32_t ReadyNoticePending;  // arm the ready notice after the next FC
  std::uint32_t PairRequestActive;   // the user connects or pairs a listed phone
  std::uint32_t ConnectRequested;    // a row's connect button sent "df" or "dm"
  std::uint32_t PairGuardArmed;      // timer 16
  std::uint32_t ConnectWaitArmed;    // timer 4
  std::uint8_t MusicEntered;
};

struct MusicInfo {
  // MusicLinkState, MusicPlayState and UserPaused, which the frame poll and the keys read, are
  // fields of BtState.
  char DeviceName[NAME_BYTES];
  char DeviceAddress[ADDRESS_CHARS];
  std::uint8_t RepeatMode;   // 0 to 3
  std::uint8_t ShuffleMode;  // 0 to 2
  std::uint8_t Title[100];   // UTF-16LE as the module sends it, zero-filled
  std::uint8_t Artist[100];
  std::uint8_t Album[100];
  std::uint32_t TrackNumber, TrackCount, TrackLength, PlayPosition;
  std::uint8_t StatusByte;
  std::uint32_t ProfileVersion;
  // The profile version as text ("1.04"), UTF-16; kept apart from the module's firmware version.
  char16_t ProfileVersionText[16];
  std::uint32_t MusicModeKey;  // 1 the repeat key was pressed last, 2 the shuffle key
  std::uint32_t AutoPlayArmed;  // timer 12
  std::uint32_t LengthUnknown;
  std::uint32_t ProgressValid;
};

inline constexpr std::size_t PB_ROWS = 5;
inline constexpr std::size_t PB_FIELD_BYTES = 60;

enum PhonebookStateCode : std::uint8_t {
  PhonebookPagesReady = 1,
  PhonebookEmpty = 2,
  PhonebookNoResult = 3,
  PhonebookBusy = 0x12,
};

struct PhonebookBuffers {
  std::uint8_t PbFirstField[PB_ROWS][PB_FIELD_BYTES];
  std::uint8_t PbSecondField[PB_ROWS][PB_FIELD_BYTES];
  std::uint8_t PbShownText[PB_ROWS][PB_FIELD_BYTES];
  std::uint32_t PbRowIndex;  // next row to fill, 0 to 4
  std::uint8_t PbRowFlags;
  std::uint8_t PbSearchRows;
  std::uint8_t PhonebookSearchMode;
  std::uint8_t NameSearchSent;  // a name search ("bn") was started from a row
  std::uint8_t PhonebookState;
  std::uint8_t PhonebookPages;
  std::uint8_t PhonebookPageIndex;
  std::uint8_t PhonebookPageDigit;
  std::uint8_t PhonebookTotal[2];  // high byte first
  std::uint32_t PhonebookSource;  // 0 the phonebook, 1 the search result
  std::uint32_t PhonebookAsked;   // "bq1" and the first "br015" went for this connection
};

// State of the views that these replies and timers reset, under the names the views use.
struct ViewResets {
  std::uint32_t TextureSet;  // 0: the view renders its texts again
  std::uint32_t CallWasActive;
  std::uint32_t InCallKeypad;
  std::uint32_t SearchBusy;
  std::uint32_t TitleScrollDelay, ArtistScrollDelay, AlbumScrollDelay;
  std::uint32_t TitleScrollStart, ArtistScrollStart, AlbumScrollStart;
  std::int32_t ShownPosition, ShownLength;
  std::uint32_t MusicTextsCurrent;
  std::uint32_t MusicTextsBuilt;
};

}  // namespace bluetooth
