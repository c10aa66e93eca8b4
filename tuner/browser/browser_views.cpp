/*
 * Maps the rows of the browser to library entries, names, textures and actions. CurrentView
 * derives the view from the medium, CurrentFolder and RootListMode, and the numbering of entries,
 * the layout and the opening of an item follow from it. FillBrowserPage settles ListCount and
 * ListTop and fills the texture ring through MakeRowTexture; SlotOfVisibleRow later finds a screen
 * row's texture by the same layout rule. OpenBrowserItem enters a folder or sends a play command.
 * State is shared through BrowserState, so folder and root mode must be set before a call that
 * depends on the view.
 */
#include "tuner/browser/browser_views.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/text_texture.h"
#include "platform/sorbel/sorbel.h"
#include "tuner/browser_state.h"
#include "tuner/command_tables.h"
#include "tuner/now_playing/media_fields.h"
#include "tuner/play_item_command.h"
#include "tuner/radio_skin.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr std::int32_t WOBBLE_START = 20;

const SkinText& RowStyle() { return SkinSectionOf(3).Texts[BROWSER_ROW_TEXT]; }

bool FirstPaint() { return Screens().FirstPaintDone == 0; }

void ReleaseRingSlots(int last) {
  for (int slot = BROWSER_FIRST_ROW_SLOT; slot <= last; ++slot) DD_ReleaseTexture(slot);
}

void MakeTexture(int row, const std::u16string& text) {
  const int slot = BROWSER_FIRST_ROW_SLOT + row;
  DD_ReleaseTexture(slot);
  CreateTextTexture(RowStyle(), text.c_str(), 1, slot);
}

// The text is plain ASCII, so widening it char by char is enough, and 24 bytes hold the longest
// 32-bit number.
std::u16string TrackText(std::int32_t track) {
  char text[24];
  std::snprintf(text, sizeof text, "Track %d", static_cast<int>(track));
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

// The name of `entry` in the current view, with its kind; false when the view has no such entry.
bool NameOfEntry(std::int32_t entry, LibraryName& name, std::int32_t& kind) {
  const BrowserState& b = Browser();
  const std::uint32_t tab = b.BrowserTab;
  kind = ROW_KIND_FOLDER;
  switch (CurrentView()) {
    case BrowserView::FOLDER:
      TabFileItem(tab, b.CurrentFolder, entry - 1, &kind, name);
      return true;
    // Folder 0 is the root and gets no row. With 4 folders, entries 1 to 3 are folders and entry 4
    // is root file 0.
    case BrowserView::UNNAMED_ROOT: {
      const int folders = TabFolderCount(tab);
      if (entry < folders) {
        TabFolderName(tab, entry, name);
      } else {
        TabFileItem(tab, 0, entry - folders, &kind, name);
      }
      return true;
    }
    // Here folder 0 has a row of its own: entry 1 is the root and entry 2 is folder 1.
    case BrowserView::NAMED_FOLDERS:
      TabFolderName(tab, entry - 1, name);
      return true;
    case BrowserView::NAMED_FILES:
      TabFileItem(tab, 0, entry - 1, &kind, name);
      return true;
    default:
      return false;
  }
}

// The entry of texture row i in the long layout: ListTop + i - 1, kept within the list.
std::int32_t LongRowEntry(int row) {
  // Texture row 1 is the top visible row, with row 0 as a spare above it and row 6 as one below
  // the five on screen. At ListTop 1 the spare would be entry 0, so it is held at entry 1.
  return std::clamp<std::int32_t>(Browser().ListTop + row - 1, 1, std::max<std::int32_t>(LastEntry(), 1));
}

void LogRootName(int row, const LibraryName& name) {
  const std::string_view text = BoundedName(name);
  if (text.empty()) return;
  char line[80];
  std::snprintf(line, sizeof line, "Name_Li[%d]=%.*s \r\n", row, static_cast<int>(text.size()), text.data());
  DebugOut(std::u16string(line, line + std::char_traits<char>::length(line)));
}

void FillRows(int rows, bool longLayout) {
  // The names are logged for a long unnamed root filled from its top, and are fetched a second
  // time because MakeRowTexture does not hand them back.
  const bool logNames = longLayout && CurrentView() == BrowserView::UNNAMED_ROOT && Browser().ListTop == 1;
  for (int row = 0; row < rows; ++row) {
    const std::int32_t entry = longLayout ? LongRowEntry(row) : row + 1;
    MakeRowTexture(row, entry);
    if (logNames) {
      LibraryName name = {};
      std::int32_t kind = 0;
      NameOfEntry(entry, name, kind);
      LogRootName(row, name);
    }
  }
}

// Puts the track in the middle of the five rows where it can: of 12 tracks, track 7 gives top 5
// and rows 5 to 9. Track 8 gives top 8, so that the last row is track 12.
std::int32_t DiscTop(std::int32_t n, std::int32_t top) {
  if (n <= 5) return 1;
  if (top + 5 > n) return n - 4;
  if (top > 2) return top - 2;
  return 1;
}

// At the first paint `top` is the playing file counted from 0, so one is added: of 20 files, file
// 3 puts entry 4 on top. Later `top` is an entry already. The limit n - 4 keeps five rows filled.
std::int32_t FolderTop(std::int32_t n, std::int32_t top) {
  if (n <= 5) return 1;
  if (FirstPaint()) return top < n - 5 ? top + 1 : n - 4;
  if (top >= n - 4) return n - 4;
  return std::max<std::int32_t>(top, 1);
}

// A root's last entry is n - 1, so its limit is n - 5: with n = 20 the last page is 15 to 19. The
// first paint adds one as in FolderTop, and a later wish of 0 becomes 1.
std::int32_t RootTop(std::int32_t n, std::int32_t top) {
  if (n <= 5) return 1;
  if (FirstPaint()) return std::min<std::int32_t>(top + 1, n - 5);
  if (top >= n - 5) return n - 5;
  if (top == 0) return 1;
  return top;
}

// The iPod's page: the whole page, or two rows of the refresh that follows a page turn.
void FillIpodRow(int row) {
  LibraryName name = {};
  GetIPODItem(name, row);
  // A missing name gets a blank texture and asks for no redraw; a filled row does, so that it
  // appears.
  if (BoundedName(name).empty()) {
    MakeTexture(row, u"     ");
    return;
  }
  MakeTexture(row, ConvertedName(name));
  Screens().RedrawFlag = 1;
}

void FillIpodPage(std::int32_t count) {
  BrowserState& b = Browser();
  const std::int32_t c = count % IPOD_PAGE_ROWS;
  // With 20 entries c is 4: at cursor 17, as 17 + 4 exceeds 20, the page has 4 rows, otherwise 8.
  // IpodRow uses the same rule for taps.
  const bool partialPage = count > IPOD_PAGE_ROWS && GetIPODCursor() + c > count;
  const std::int32_t pageRows = count <= IPOD_PAGE_ROWS ? count : (partialPage ? c : IPOD_PAGE_ROWS);
  switch (b.IpodListMode) {
    case 0:
      ReleaseRingSlots(11);
      for (int row = 0; row < pageRows; ++row) FillIpodRow(row);
      break;
    // Refills the two rows that end at IpodUpdateRow, counted from 1: 4 gives rows 2 and 3, and 10
    // is taken as 2 and gives rows 0 and 1. Rows beyond the page are not filled.
    case 2: {
      std::int32_t u = static_cast<std::int32_t>(b.IpodUpdateRow);
      if (u > IPOD_PAGE_ROWS) u -= IPOD_PAGE_ROWS;
      if (u >= 2) {
        DD_ReleaseTexture(BROWSER_FIRST_ROW_SLOT + u - 2);
        DD_ReleaseTexture(BROWSER_FIRST_ROW_SLOT + u - 1);
      }
      const std::int32_t m = std::min(u, pageRows);
      if (m >= 2) {
        FillIpodRow(m - 2);
        FillIpodRow(m - 1);
      } else if (m == 1) {
        FillIpodRow(0);
      }
      break;
    }
    default:
      break;
  }
}

void StartWobble() { Browser().ListWobble = WOBBLE_START; }

// The saved place is moved along with the folder, starting at row 1. In an empty folder
// FillBrowserPage releases the old row textures and returns, so no entry of the previous list
// stays visible.
void OpenFolder(std::int32_t folder) {
  BrowserState& b = Browser();
  const std::uint32_t tab = b.BrowserTab;
  if (tab < TAB_MUSIC || tab > TAB_VIDEO) return;
  b.CurrentFolder = folder;
  b.ListCount = TabFileCount(tab, folder);
  b.ListSource = tab;
  b.TabPosition[tab - 1].Folder = folder;
  b.TabPosition[tab - 1].Top = 1;
  FillBrowserPage(static_cast<std::uint32_t>(std::max<std::int32_t>(b.ListCount, 0)), 1);
  b.PreviousFirstRow = b.ListTop.load();
  SendCommand08(CMD08_INSIDE_TUNER);
  StartWobble();
}

void Play(std::int32_t folder, std::int32_t item) {
  SendPlayItem(static_cast<std::uint32_t>(folder), static_cast<std::uint32_t>(item), Browser().BrowserTab);
}

}  // namespace

// The tab that shows the playing medium's kind; 0 none.
std::uint32_t TabOfKind(std::uint8_t kind) {
  switch (kind) {
    case 1: case 4: case 5: return TAB_MUSIC;
    case 6: return TAB_PHOTO;
    case 2: case 3: case 7: return TAB_VIDEO;
    default: return 0;
  }
}

bool OnDiscList() { return MediaKind() == 1 || MediaKind() == 2; }
bool OnIpodList() { return MediaDevice() == DEVICE_IPOD; }

int TabFolderCount(std::uint32_t tab) {
  switch (tab) {
    case TAB_MUSIC: return GetMusicDirTotal();
    case TAB_PHOTO: return GetPhotoDirTotal();
    case TAB_VIDEO: return GetVideoDirTotal();
    default: return 0;
  }
}

int TabFileCount(std::uint32_t tab, int folder) {
  switch (tab) {
    case TAB_MUSIC: return GetMusicDirTotalFile(folder);
    case TAB_PHOTO: return GetPhotoDirTotalFile(folder);
    case TAB_VIDEO: return GetVideoDirTotalFile(folder);
    default: return 0;
  }
}

void TabFolderName(std::uint32_t tab, int folder, LibraryName& name) {
  // The name is cleared first, so a tab without a library list yields an empty name and not the
  // caller's old text.
  std::fill(std::begin(name), std::end(name), '\0');
  switch (tab) {
    case TAB_MUSIC: GetMusicDirName(folder, name); break;
    case TAB_PHOTO: GetPhotoDirName(folder, name); break;
    case TAB_VIDEO: GetVideoDirName(folder, name); break;
    default: break;
  }
}

void TabFileItem(std::uint32_t tab, int folder, int index, std::int32_t* kind, LibraryName& name) {
  std::fill(std::begin(name), std::end(name), '\0');
  int value = *kind;
  switch (tab) {
    case TAB_MUSIC: GetMusicDirItem(folder, index, &value, name); break;
    case TAB_PHOTO: GetPhotoDirItem(folder, index, &value, name); break;
    case TAB_VIDEO: GetVideoDirItem(folder, index, &value, name); break;
    default: break;
  }
  *kind = value;
}

bool TabRootUnnamed(std::uint32_t tab) {
  LibraryName name = {};
  TabFolderName(tab, 0, name);
  return IsUnnamedRootName(name);
}

// The iPod and disc are decided by the medium before folder or tab are looked at. RootListMode
// matters for a named root alone, which shows either its folders or its files.
BrowserView CurrentView() {
  if (OnIpodList()) return BrowserView::IPOD;
  if (OnDiscList()) return BrowserView::DISC;
  const BrowserState& b = Browser();
  if (b.CurrentFolder != 0) return BrowserView::FOLDER;
  if (TabRootUnnamed(b.BrowserTab)) return BrowserView::UNNAMED_ROOT;
  return b.RootListMode == 1 ? BrowserView::NAMED_FOLDERS : BrowserView::NAMED_FILES;
}

bool RootView(BrowserView view) {
  return view == BrowserView::UNNAMED_ROOT || view == BrowserView::NAMED_FOLDERS || view == BrowserView::NAMED_FILES;
}

// Root views store a ListCount one above their last entry, so code that walks the rows must use
// this and not ListCount.
std::int32_t LastEntry() {
  const std::int32_t n = Browser().ListCount;
  return RootView(CurrentView()) ? n - 1 : n;
}

// A short list keeps a fixed texture per entry, a long one turns the ring. FillBrowserPage must
// choose by the same limits, or SlotOfVisibleRow would point at the wrong texture. The limits are
// on ListCount, which for a root is one above the last entry.
bool LongLayout() {
  const std::int32_t n = Browser().ListCount;
  switch (CurrentView()) {
    case BrowserView::DISC: return n > 5;
    case BrowserView::FOLDER: return n > 6;
    case BrowserView::UNNAMED_ROOT:
    case BrowserView::NAMED_FOLDERS: return n > 7;
    case BrowserView::NAMED_FILES: return n > 6;
    default: return false;
  }
}

// Entries start at 1, so 0 can stand for a row without one, such as a row past the end of the
// list.
std::int32_t EntryOfVisibleRow(int k) {
  const std::int32_t entry = Browser().ListTop + k;
  return entry >= 1 && entry <= LastEntry() ? entry : 0;
}

int SlotOfVisibleRow(int k) {
  if (EntryOfVisibleRow(k) == 0) return -1;
  // In the short layout entry e lies in slot e + 1 wherever the list stands: ListTop 2 and row 4
  // give entry 6 in slot 7.
  if (!LongLayout()) return static_cast<int>(Browser().ListTop + k + 1);
  const int ring = static_cast<int>(Browser().RowRingStart);
  // The second modulo keeps the index from 0 to 6 when RowRingStart is negative: row 0 with start
  // -3 gives -2, then 5.
  return BROWSER_FIRST_ROW_SLOT + ((k + ring + 1) % BROWSER_RING_ROWS + BROWSER_RING_ROWS) % BROWSER_RING_ROWS;
}

std::int32_t PlayingEntry() {
  const BrowserState& b = Browser();
  const BrowserView view = CurrentView();
  if (view == BrowserView::DISC) return b.PlayingItem;
  const std::uint32_t playingTab = TabOfKind(MediaKind());
  const std::int32_t folder = b.PlayingFolder, file = b.PlayingFile;
  // Nothing is marked while another tab or folder is shown, or before the playing item was read.
  if (playingTab != b.BrowserTab || folder < 0 || folder != b.CurrentFolder) return 0;
  switch (view) {
    case BrowserView::FOLDER:
    case BrowserView::NAMED_FILES: return file + 1;
    // The root itself counts as a folder but has no row: with 4 folders, file 0 is entry 4.
    case BrowserView::UNNAMED_ROOT: return TabFolderCount(b.BrowserTab) + file;
    default: return 0;
  }
}

void MakeRowTexture(int row, std::int32_t entry) {
  BrowserState& b = Browser();
  if (CurrentView() == BrowserView::DISC) {
    MakeTexture(row, TrackText(entry));
    return;
  }
  LibraryName name = {};
  std::int32_t kind = 0;
  if (!NameOfEntry(entry, name, kind)) return;
  // The kind is stored by texture row, not by screen row, so it has to be looked up through the
  // ring as well.
  if (row >= 0 && row < BROWSER_RING_ROWS) b.RowKind[row] = kind;
  const BrowserView view = CurrentView();
  const bool namedShort = (view == BrowserView::NAMED_FOLDERS || view == BrowserView::NAMED_FILES) && !LongLayout();
  if (BoundedName(name).empty()) {
    MakeTexture(row, LanguageText(ENTRY_EMPTY_NAME));
  } else if (namedShort && static_cast<unsigned char>(name[0]) < 0x20) {
    DD_ReleaseTexture(BROWSER_FIRST_ROW_SLOT + row);
  } else {
    MakeTexture(row, ConvertedName(name));
  }
}

void FillBrowserPage(std::uint32_t count, std::uint32_t topWished) {
  BrowserState& b = Browser();
  const std::int32_t top = static_cast<std::int32_t>(std::min<std::uint32_t>(topWished, 0x7FFFFFFF));
  // The iPod is left out because its two-row refresh must keep the other rows; FillIpodPage
  // releases what it replaces.
  if (!OnIpodList()) ReleaseRingSlots(BROWSER_FIRST_ROW_SLOT + BROWSER_RING_ROWS - 1);
  switch (CurrentView()) {
    case BrowserView::IPOD:
      FillIpodPage(static_cast<std::int32_t>(std::min<std::uint32_t>(count, 0x7FFFFFFF)));
      return;
    case BrowserView::DISC: {
      const std::int32_t n = b.ListCount;
      b.ListTop = DiscTop(n, top);
      b.RowRingStart = 0;
      FillRows(n > 5 ? BROWSER_RING_ROWS : static_cast<int>(std::min<std::uint32_t>(count, BROWSER_RING_ROWS)), n > 5);
      return;
    }
    case BrowserView::FOLDER: {
      if (count == 0) return;
      const std::uint32_t tab = b.BrowserTab;
      const std::int32_t n = (tab >= TAB_MUSIC && tab <= TAB_VIDEO) ? TabFileCount(tab, b.CurrentFolder) : b.ListCount.load();
      b.ListCount = n;
      b.ListTop = FolderTop(n, top);
      // With the mode at 1, going back from this folder to a named root shows its folder list and
      // not its files.
      b.RootListMode = 1;
      b.RowRingStart = 0;
      FillRows(n > 6 ? BROWSER_RING_ROWS : std::clamp<std::int32_t>(n, 0, BROWSER_RING_ROWS - 1), n > 6);
      return;
    }
    default: {
      if (count == 0) return;
      const std::uint32_t tab = b.BrowserTab;
      const int folders = TabFolderCount(tab), rootFiles = TabFileCount(tab, 0);
      // The sum needs no extra one, since the root has no row: 4 folders and 10 files give 14 and
      // a last entry of 13. A named root adds one so that n - 1 is again its last entry.
      if (TabRootUnnamed(tab)) {
        b.ListCount = folders + rootFiles;
        b.RootListMode = 1;
      } else {
        b.ListCount = b.RootListMode == 1 ? folders + 1 : rootFiles + 1;
      }
      const std::int32_t n = b.ListCount;
      b.ListTop = RootTop(n, top);
      b.RowRingStart = 0;
      // Asked after ListCount and RootListMode are set, as the layout depends on both.
      const bool longLayout = LongLayout();
      FillRows(longLayout ? BROWSER_RING_ROWS : std::clamp<std::int32_t>(n - 1, 0, BROWSER_RING_ROWS), longLayout);
      return;
    }
  }
}

void OpenBrowserItem(std::int32_t entry, std::int32_t tapped) {
  BrowserState& b = Browser();
  const BrowserView view = CurrentView();
  if (view == BrowserView::IPOD) return;
  if (view == BrowserView::DISC) {
    if (entry != tapped) {
      SendCommand08(CMD08_INSIDE_TUNER);
    } else {
      Play(0, tapped);
    }
    return;
  }
  // The list moved between press and action, so the entry now in the row is not the one meant: the
  // command and the wobble follow, but nothing opens.
  if (entry != tapped) {
    SendCommand08(CMD08_INSIDE_TUNER);
    StartWobble();
    return;
  }
  switch (view) {
    case BrowserView::FOLDER:
      Play(b.CurrentFolder, tapped - 1);
      break;
    case BrowserView::UNNAMED_ROOT: {
      const int folders = TabFolderCount(b.BrowserTab);
      if (tapped < folders) {
        OpenFolder(tapped);
      } else {
        Play(0, tapped - folders);
      }
      break;
    }
    case BrowserView::NAMED_FILES:
      Play(0, tapped - 1);
      break;
    case BrowserView::NAMED_FOLDERS:
      // Entry 1 is folder 0, and with the mode at 0 it opens as the root's file list. For another
      // folder FillBrowserPage sets the mode back to 1.
      b.RootListMode = 0;
      OpenFolder(tapped - 1);
      break;
    default:
      break;
  }
}

}  // namespace tuner
