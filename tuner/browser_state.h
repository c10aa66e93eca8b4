#pragma once
// The media browser's state (screen 11), kept process-wide between paints: which list is shown
// (tab, folder, count, first entry), the requests the touch leaves for the next paint, the list
// view's motion (drag, fling, overshoot, entry wobble, texture ring) and the iPod page. The window
// thread writes the touch fields and the requests, the renderer the rest; no lock, every field is
// one word written whole. The now-playing screen shares CurrentFolder and BrowserTab.

#include <cstdint>

#include "framework/shared_word.h"

namespace tuner {

// BrowserTab.
inline constexpr std::uint32_t TAB_MUSIC = 1, TAB_PHOTO = 2, TAB_VIDEO = 3, TAB_IPOD = 4;

inline constexpr int BROWSER_RING_ROWS = 7;   // texture rows 0..6 in slots 2..8
inline constexpr int IPOD_PAGE_ROWS = 8;      // slots 2..9
inline constexpr int BROWSER_FIRST_ROW_SLOT = 2;
inline constexpr int BROWSER_VISIBLE_ROWS = 5;

// ListAction.
inline constexpr std::uint8_t LIST_ACTION_NONE = 0, LIST_ACTION_REFILL = 1, LIST_ACTION_OPEN_FIRST = 2,
                              LIST_ACTION_OPEN_LAST = 6;

// LayerState.
inline constexpr std::uint32_t LAYER_DRAW = 0, LAYER_RESTORE = 2;

struct TabPlace {
  SharedWord<std::int32_t> Folder;
  SharedWord<std::int32_t> Top{1};
};

struct BrowserState {
  SharedWord<std::int32_t> CurrentFolder;  // 0 the medium's root
  SharedWord<std::uint32_t> BrowserTab{TAB_MUSIC};
  SharedWord<std::uint32_t> ListSource;    // the tab whose list the row textures hold
  SharedWord<std::uint32_t> RootListMode{1};  // a named root: 1 its folder list, 0 its own files
  SharedWord<std::int32_t> ListCount;
  SharedWord<std::int32_t> ListTop{1};     // entry in the first touch row, 1-based
  SharedWord<std::int32_t> PreviousFirstRow{1};  // the ListTop the ring textures were made for
  SharedWord<std::int32_t> SelectedRow;    // entry of the row pressed, drawn highlighted; 0 none
  SharedWord<std::int32_t> PressedEntry;   // the entry of the last row press, kept for its release
  SharedWord<std::int32_t> LastFolder;     // folder left by the last "back"
  SharedWord<std::uint8_t> ListAction;     // LIST_ACTION_*: the next paint's request
  SharedWord<std::int32_t> ActionEntry;    // the entry the tap that set ListAction 2..6 pressed
  SharedWord<std::int32_t> ListWobble;     // the entry bounce: 20 starts it
  TabPlace TabPosition[3];                 // music, photo, video: {folder, ListTop}
  SharedWord<std::int32_t> RowKind[BROWSER_RING_ROWS];  // the library's kind of each texture row's entry
  SharedWord<std::uint32_t> RowRingStart;  // 0..6: ring place of the row above the first touch row
  SharedWord<std::int32_t> PlayingItem;    // where the list is placed for the playing item
  SharedWord<std::int32_t> PlayingFolder{-1};  // the playing item's folder and file as the library
  SharedWord<std::int32_t> PlayingFile;        // last said, -1 none

  // The renderer's visit.
  SharedWord<std::uint8_t> LastTabRequest;  // MediaState[19] as last seen
  SharedWord<std::uint32_t> JumpDone;       // the jump to the playing item was made this visit
  SharedWord<std::int32_t> TitleFolder{-1};
  SharedWord<std::uint32_t> TitleMode;
  SharedWord<std::uint32_t> TitleTab;
  SharedWord<std::uint32_t> LayerState;     // LAYER_DRAW, LAYER_RESTORE
  SharedWord<std::uint8_t> ClockHourSeen{0xFF}, ClockMinuteSeen{0xFF};

  // The list's motion.
  SharedWord<std::int32_t> ScrollOffset;    // pixels the rows stand below (+) or above (-) their places
  SharedWord<std::int32_t> DragDistance;
  SharedWord<std::int32_t> DragAnchorY;
  SharedWord<std::int32_t> FlingSpeed;      // pixels per paint; negative toward later entries
  SharedWord<std::uint32_t> Overshoot;
  SharedWord<std::uint8_t> TapSettle;       // the dead zone's counter, up to 10
  SharedWord<std::int32_t> RowsMoved;
  SharedWord<std::uint32_t> ListDragActive;  // from a pen down on the list until the renderer sees it up
  SharedWord<std::uint32_t> ScrollBarDrag;
  SharedWord<std::int32_t> ThumbPos;        // 0..300
  SharedWord<std::int32_t> ListSamplePrevY, ListSampleLastY;
  SharedWord<std::uint32_t> ListSampleTick, ListLastTick;
  SharedWord<std::uint32_t> RingTextures;   // row textures made by the ring's turns (counted for the benchmark)

  // The iPod page.
  SharedWord<std::uint32_t> IpodListMode;   // 0 whole page, 1 waiting for a page, 2 two rows per paint
  SharedWord<std::uint32_t> IpodUpdateRow;
  SharedWord<std::int32_t> IpodPageStatus{-1};  // GetIPODPageStatus as last seen
  SharedWord<std::uint32_t> IpodTurn;       // 0 none, 1 to the previous page, 2 to the next
  SharedWord<std::uint32_t> PageRequest, PageRequestHeld;  // this pull sent its page command
};

BrowserState& Browser();

}  // namespace tuner
