#pragma once
// What the media browser's rows say and what opening one does. The view follows the medium and
// the browser state: a disc's tracks, the iPod's page, a folder's files, or the root of a USB stick
// or SD card (unnamed: its folders and folder 0's files in one list; named: its folder list, whose
// first entry leads to folder 0's own files). FillBrowserPage makes the row textures and places the
// page (ListTop); OpenBrowserItem opens a folder or asks the microcontroller to play an entry. Both
// run on the redraw thread inside the browser's renderer.

#include <cstdint>
#include <string>

#include "tuner/media_names.h"

namespace tuner {

enum class BrowserView { DISC, IPOD, FOLDER, UNNAMED_ROOT, NAMED_FOLDERS, NAMED_FILES };

inline constexpr std::int32_t ROW_KIND_FOLDER = 0;  // the library's kind of a folder entry
inline constexpr int ENTRY_EMPTY_NAME = 102;
inline constexpr int BROWSER_ROW_TEXT = 4;          // section 3 TEXT 4: the rows' style

bool OnDiscList();  // MediaState[1] 1 or 2
bool OnIpodList();  // MediaState[0] 4
// The tab that shows the playing medium's kind (MediaState[1]); 0 none.
std::uint32_t TabOfKind(std::uint8_t kind);

// The library's lists of a tab (1 music, 2 photo, 3 video); another tab has none.
int TabFolderCount(std::uint32_t tab);
int TabFileCount(std::uint32_t tab, int folder);
void TabFolderName(std::uint32_t tab, int folder, LibraryName& name);
void TabFileItem(std::uint32_t tab, int folder, int index, std::int32_t* kind, LibraryName& name);
bool TabRootUnnamed(std::uint32_t tab);

BrowserView CurrentView();
bool RootView(BrowserView view);
// The last entry of the view (the roots count their own folder as entry 0 and list from 1).
std::int32_t LastEntry();
// The seven texture rows follow ListTop (long layout), or texture row j holds entry j + 1.
bool LongLayout();
// The texture slot of visible row k (-1 the row above the first, 5 the row below the last);
// -1 when the row holds no entry.
int SlotOfVisibleRow(int k);
// The entry of visible row k, 0 when the row holds none.
std::int32_t EntryOfVisibleRow(int k);
// The entry of the playing item in the view shown, 0 when the view does not hold it.
std::int32_t PlayingEntry();
// Makes texture row `row` (0..6) show `entry` of the current view.
void MakeRowTexture(int row, std::int32_t entry);

void FillBrowserPage(std::uint32_t count, std::uint32_t top);
// Opens or plays `entry` when it is still the entry `tapped` pressed; otherwise the page moved
// between the press and now, and only [08 FF] goes (with the wobble on USB and SD).
void OpenBrowserItem(std::int32_t entry, std::int32_t tapped);

}  // namespace tuner
