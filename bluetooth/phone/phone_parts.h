#pragma once
// The pieces of the phone view that its pages share: the state tests it makes, the texture slots, the
// title and name line texts, the notice box and the two animations; and the pages' own steps.
#include <cstdint>
#include <string>

#include "bluetooth/bt_state.h"

namespace bluetooth {

// Texture slots of the phone view.
inline constexpr int TITLE_SLOT = 1;
inline constexpr int NAME_LINE_SLOT = 2;
inline constexpr int STATUS_LINE_SLOT = 3;
inline constexpr int NUMBER_LINE_SLOT = 4;
inline constexpr int LIST_FIRST_SLOT = 5;
inline constexpr int START_PAGE_FIRST_SLOT = 8;
inline constexpr int NOTICE_SLOT = 15;
inline constexpr int SECOND_NOTICE_SLOT = 16;

// Texture slots of the phonebook page: the notice, the typed key, the option answers from 5, the
// five rows from 17, the "..." after a long row and the label.
inline constexpr int BOOK_NOTICE_SLOT = 3;
inline constexpr int BOOK_KEY_SLOT = 4;
inline constexpr int BOOK_FIRST_ANSWER_SLOT = 5;
inline constexpr int BOOK_FIRST_ROW_SLOT = 17;
inline constexpr int BOOK_MORE_SLOT = 22;
inline constexpr int BOOK_LABEL_SLOT = 24;

// TextureSet: what slots 1, 15, 16 and the list slots hold.
enum TextureSetCode : std::uint32_t {
  TexturesNone = 0,
  TexturesDialTitle = 1,
  TexturesPairedLinkDown = 2,
  TexturesSearching = 3,
  TexturesFoundList = 4,
  TexturesPairing = 5,
  TexturesPaired = 6,
  TexturesPairFailed = 7,
  TexturesPhonebookTitle = 8,
  TexturesPhonebookBusy = 9,
  TexturesConnectingList = 10,
  TexturesDisconnecting = 11,
  TexturesDisconnectingList = 12,
  TexturesPairedLinkUp = 13,
  TexturesStartPage = 14,
  TexturesFavouritesTitle = 15,
  TexturesCallTitle = 16,
  TexturesConnectingDial = 17,
};

// The two bits of HfState the view tests: 0 link down, 1 link up, 2 paired list with the link
// down, 3 paired list with the link up.
inline std::uint8_t HfBits() { return Bt().Status.HfState & 3; }
inline bool LinkUp() { return (Bt().Status.HfState & 1) != 0; }
inline bool PairedListOn() { return (Bt().Status.HfState & 2) != 0; }
inline bool CallUp() { return Bt().Status.CallState != CallIdle; }
inline bool Searching(std::uint8_t listState) { return listState == 1 || listState == 2; }

// Language text 37, the phone's name and, when `suffix` is 38 or 39, that text; "_" as spaces.
std::u16string TitleWithName(int suffix = 0);
// The call's name line: the caller's name, or the dialled number when the name is empty.
std::u16string NameLineText();

// Section 1 ICON 21 and slot 15 in its box (with slot 16 below when `secondLine`); with `busy` the
// busy animation between the box and the texts.
void DrawNoticeBox(std::uint16_t* buffer, bool secondLine, bool busy);
// The next frame of the busy animation (BusyFrame 0-15 over FLASH 4, 5, 6), moved by (dx, dy).
void DrawBusyFrame(std::uint16_t* buffer, std::int32_t dx = 0, std::int32_t dy = 0);
// Releases the pen's highlight once the pen is up.
void ClearHighlightOnPenUp();

// The text preparation of a frame (phone_texts.cpp).
void PreparePhoneViewTexts(bool firstPaint);

// The pages' steps (phone/*.cpp).
void PrepareCallTexts();
void DrawInCallButtons(std::uint16_t* buffer);
// Draws the call screen of CallState; false when, on a first paint, the view ends there.
bool DrawCallScreen(std::uint16_t* buffer, bool firstPaint);
void PrepareDialTexts(bool firstPaint);
void DrawDialPage(std::uint16_t* buffer, bool firstPaint);
void PrepareStartPageTexts();
void DrawStartPage(std::uint16_t* buffer, bool firstPaint);
void PrepareFoundListTexts();
void PreparePairedListTexts();
void DrawFoundList(std::uint16_t* buffer);
void DrawPairedList(std::uint16_t* buffer);
// The paired list's title and rows rendered from PairedNameCache, and whether a name changed since.
void RenderPairedRows();
bool PairedNamesChanged();
// The paired list over the link `linkUp` (the hands-free or the music link): with no row selected
// the connected row is, else the first row when that link is down with none connected, or always
// with `selectFirst`.
void DrawPairedRows(std::uint16_t* buffer, bool linkUp, bool selectFirst);
// The five-row lists' frame: the top band kept and ScrollPhoneList run over `count` entries, then
// the band put back (and the highlight released once the pen is up); the row separators between.
void BeginListFrame(std::uint16_t* buffer, std::uint32_t count);
void EndListFrame(std::uint16_t* buffer);
void DrawListSeparators(std::uint16_t* buffer);
// The fifteen dial keys with their pressed looks; in the favourite editor without keys 12 and 14
// and with the store key (section 1 FLAG 8) in the call key's place.
void DrawDialKeys(std::uint16_t* buffer, std::uint32_t highlight, bool editor);
// The profile tabs of the start page and the paired list.
void DrawProfileTabs(std::uint16_t* buffer);

// The phonebook and favourites pages' steps, drawn by their own files.
void RunDelayedLetterSearch();
void PrepareFavouriteRows();
void PrepareFavouritesTexts(bool firstPaint);
void PreparePhonebookTexts(bool firstPaint);
void DrawFavouritesPage(std::uint16_t* buffer, bool firstPaint);
void DrawPhonebookPage(std::uint16_t* buffer, bool firstPaint);
// The phonebook page's list with its drag, paging and slide (book_list.cpp).
void DrawPhonebookList(std::uint16_t* buffer);

}  // namespace bluetooth
