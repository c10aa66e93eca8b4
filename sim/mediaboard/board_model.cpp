/*
 * Keeps what the board has and plays, and builds the state to send from it. The setters, Play and
 * the iPod calls change plain members; State() computes a fresh snapshot from them each time, so
 * nothing has to be kept in step. All sources share one set of play members, and source_ tells
 * whether they refer to a medium's file or to an iPod song. PlayingMedium is the gate to the
 * scanned files. There is no lock here: callers serialize access.
 */
#include "sim/mediaboard/board_model.h"

#include <utility>

#include "sim/mediaboard/name_encoding.h"

namespace sim::mediaboard {
namespace {

using devices::media::MakeName;

// The iPod's menu: the top list, its lists, and songs that play.
constexpr std::uint32_t kPageTop = 11, kPageList = 12, kPageSongs = 13, kPagePlaying = 4;
const char* const kTopItems[] = {"Playlists", "Artists", "Albums", "Songs", "Audiobooks"};
// Song lists take two full pages of 8 and a third with 4 rows.
constexpr std::uint32_t kSongsPerList = 20;

// Pads to two digits: 3 gives "Song 03", 12 gives "Song 12".
std::string Numbered(const std::string& stem, std::uint32_t n) {
  return stem + " " + (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::optional<Source> SourceNamed(std::string_view word) {
  if (word == "usb") return Source::Usb;
  if (word == "sd") return Source::Sd;
  if (word == "ipod") return Source::Ipod;
  if (word == "disc") return Source::Disc;
  if (word == "none") return Source::None;
  return std::nullopt;
}

std::string_view SourceName(Source source) {
  switch (source) {
    case Source::Usb: return "usb";
    case Source::Sd: return "sd";
    case Source::Ipod: return "ipod";
    case Source::Disc: return "disc";
    case Source::None: break;
  }
  return "none";
}

BoardModel::BoardModel(std::string usbFolder, std::string sdFolder)
    : usbFolder_(std::move(usbFolder)), sdFolder_(std::move(sdFolder)) {
  // Both media count as inserted from the start, so both are scanned here without a SetInserted
  // call.
  usb_ = ScanMedium(usbFolder_);
  sd_ = ScanMedium(sdFolder_);
}

void BoardModel::SetInserted(Source medium, bool inserted) {
  if (medium == Source::Usb) {
    usbInserted_ = inserted;
    // Only insertion scans, so changes in the host folder show after the next insert. Removal
    // keeps the old scan, but PlayingMedium no longer hands it out.
    if (inserted) usb_ = ScanMedium(usbFolder_);
  } else if (medium == Source::Sd) {
    sdInserted_ = inserted;
    if (inserted) sd_ = ScanMedium(sdFolder_);
  } else {
    return;
  }
  // Removing the medium that is not selected leaves play untouched.
  if (!inserted && source_ == medium) {
    source_ = Source::None;
    playing_ = false;
    itemReady_ = false;
  }
}

bool BoardModel::Inserted(Source medium) const {
  return medium == Source::Usb ? usbInserted_ : medium == Source::Sd ? sdInserted_ : false;
}

void BoardModel::SetRootName(std::string name) { rootName_ = std::move(name); }
void BoardModel::SetCodePage(std::uint32_t codePage) { codePage_ = codePage; }

bool BoardModel::Select(Source source) {
  if ((source == Source::Usb || source == Source::Sd) && !Inserted(source)) return false;
  if (source == Source::Ipod && !ipodConnected_) return false;
  source_ = source;
  // Selecting the source that is already selected also stops play and clears the tags.
  playing_ = false;
  itemReady_ = false;
  tags_ = {};
  playFolder_ = playItem_ = 0;
  return true;
}

// Null for the iPod, the disc and no source. The pointer leads to the model's own member, whose
// folders and files a later insert replaces, so keep no references into it across calls.
const Medium* BoardModel::PlayingMedium() const {
  if (source_ == Source::Usb && usbInserted_) return &usb_;
  if (source_ == Source::Sd && sdInserted_) return &sd_;
  return nullptr;
}

bool BoardModel::Play(std::size_t catalogue, std::uint32_t folder, std::uint32_t index) {
  const Medium* medium = PlayingMedium();
  // All checks come before the first change, so a refused play leaves the current item playing.
  if (!medium || catalogue >= devices::media::kCatalogues) return false;
  const MediumCatalogue& folders = medium->catalogues[catalogue];
  if (folder >= folders.size() || index >= folders[folder].files.size()) return false;
  playing_ = true;
  playCatalogue_ = catalogue;
  playFolder_ = folder;
  playItem_ = index;
  // The new item's data are not ready yet; the flag must fall here or the previous item's
  // readiness would be reported for this one.
  itemReady_ = false;
  // Only music has its tags read. The empty set for photo and video keeps an earlier song's title
  // and cover from staying on.
  tags_ = catalogue == devices::media::kMusic ? ReadMusicTags(folders[folder].files[index].hostPath) : MusicTags{};
  return true;
}

std::uint32_t BoardModel::FolderFiles() const {
  const Medium* medium = PlayingMedium();
  // An iPod song has no medium behind it and gives 0, which makes Step refuse it.
  if (!medium || !playing_) return 0;
  return static_cast<std::uint32_t>(medium->catalogues[playCatalogue_][playFolder_].files.size());
}

bool BoardModel::Step(int delta) {
  const std::uint32_t files = FolderFiles();
  if (files == 0) return false;
  // Adding files keeps the sum from going below zero on a step back: item 0 of 5 with delta -1
  // gives (0 + 5 - 1) % 5 = 4, and item 4 with delta 1 gives 10 % 5 = 0.
  const std::uint32_t next = static_cast<std::uint32_t>((playItem_ + files + (delta % static_cast<int>(files))) % files);
  return Play(playCatalogue_, playFolder_, next);
}

void BoardModel::SetIpodConnected(bool connected) {
  ipodConnected_ = connected;
  ipodPath_.clear();
  ipodCursor_ = 1;
  // The counter rises whenever the list page changes, here and in paging, entering and going back,
  // so a reader can notice a new page even when the cursor is the same.
  ++ipodPageStatus_;
  ipodPlaying_.clear();
  if (!connected && source_ == Source::Ipod) {
    source_ = Source::None;
    playing_ = false;
    itemReady_ = false;
  }
}

// Builds the list that a path of entered rows leads to. An empty path is the top list; Songs and
// Audiobooks open songs directly, while the other three open 12 numbered entries first. Path {1,
// 2} gives the title "Music>Artists>Artist 03" and the songs.
BoardModel::IpodList BoardModel::IpodListAt(const std::vector<std::uint32_t>& path) const {
  IpodList list{"Music", kPageTop, {std::begin(kTopItems), std::end(kTopItems)}};
  if (path.empty()) return list;
  const std::string top = kTopItems[path[0] % std::size(kTopItems)];
  if (path.size() == 1 && top != "Songs" && top != "Audiobooks") {
    list = {"Music>" + top, kPageList, {}};
    // Dropping the last letter turns the heading into an entry's stem: "Albums" gives "Album 01"
    // to "Album 12".
    for (std::uint32_t i = 1; i <= 12; ++i) list.items.push_back(Numbered(top.substr(0, top.size() - 1), i));
    return list;
  }
  std::string title = "Music>" + top;
  if (path.size() >= 2) title += ">" + Numbered(top.substr(0, top.size() - 1), path[1] + 1);
  list = {title, kPageSongs, {}};
  for (std::uint32_t i = 1; i <= kSongsPerList; ++i) list.items.push_back(Numbered("Song", i));
  return list;
}

bool BoardModel::IpodPage(int direction) {
  if (!ipodConnected_) return false;
  const auto total = static_cast<std::uint32_t>(IpodListAt(ipodPath_).items.size());
  // The cursor is the 1-based number of the page's first item. With 20 songs it goes 1, 9, 17 and
  // stops, as 17 + 8 is past 20; with 12 entries it stops at 9.
  if (direction > 0 && ipodCursor_ + 8 > total) return false;
  if (direction < 0 && ipodCursor_ < 9) return false;
  ipodCursor_ = direction > 0 ? ipodCursor_ + 8 : ipodCursor_ - 8;
  ++ipodPageStatus_;
  return true;
}

bool BoardModel::IpodEnter(std::uint32_t row) {
  if (!ipodConnected_ || row >= 8) return false;
  const IpodList list = IpodListAt(ipodPath_);
  // The cursor counts from 1 and rows from 0: cursor 9 and row 2 give index 10, the eleventh item.
  // On a short last page the test below refuses the rows past the end.
  const std::uint32_t item = ipodCursor_ - 1 + row;
  if (item >= list.items.size()) return false;
  // A song is not added to the path, so its list stays open and IpodBack leaves that list, not the
  // song.
  if (list.pageKind == kPageSongs) {
    ipodPlaying_ = list.items[item];
    source_ = Source::Ipod;
    playing_ = true;
    itemReady_ = false;
    tags_ = {};
    tags_.title = ipodPlaying_;
    tags_.artist = "iPod Artist";
    tags_.album = "iPod Album";
    tags_.seconds = 180;
    playItem_ = item;
    playFolder_ = 0;
    return true;
  }
  ipodPath_.push_back(item);
  ipodCursor_ = 1;
  ++ipodPageStatus_;
  return true;
}

bool BoardModel::IpodBack() {
  if (!ipodConnected_ || ipodPath_.empty()) return false;
  ipodPath_.pop_back();
  ipodCursor_ = 1;
  ++ipodPageStatus_;
  return true;
}

devices::media::State BoardModel::State() const {
  devices::media::State state;
  if (const Medium* medium = PlayingMedium()) {
    for (std::size_t c = 0; c < devices::media::kCatalogues; ++c) {
      for (const MediumFolder& folder : medium->catalogues[c]) {
        devices::media::Folder sent;
        // Folder 0 is recognized by its address. It gets the set root name, or "-", in place of
        // its scanned name.
        sent.name = &folder == &medium->catalogues[c][0]
                        ? MakeName(rootName_.empty() ? "-" : rootName_)
                        : EncodeName(folder.name, codePage_);
        for (const MediumFile& file : folder.files) sent.files.push_back({devices::media::kKindFile, EncodeName(file.name, codePage_)});
        state.catalogues[c].push_back(std::move(sent));
      }
    }
    if (playing_) {
      const MediumFolder& folder = medium->catalogues[playCatalogue_][playFolder_];
      state.playNamesKnown = true;
      // Taken from the catalogue just filled, so a playing folder 0 carries the same substituted
      // root name.
      state.playFolderName = state.catalogues[playCatalogue_][playFolder_].name;
      state.playFileName = EncodeName(folder.files[playItem_].name, codePage_);
    }
  }
  if (playing_) {
    state.playFolder = playFolder_;
    state.playItem = playItem_;
    if (source_ == Source::Ipod) {
      state.playNamesKnown = true;
      state.playFolderName = MakeName("iPod");
      state.playFileName = MakeName(ipodPlaying_);
    }
    // The comma keeps both assignments under the one condition, so a tag's bit and its text are
    // set together.
    if (tags_.album) state.tagsPresent |= devices::media::kTagAlbum, state.album = EncodeTag(*tags_.album);
    if (tags_.artist) state.tagsPresent |= devices::media::kTagArtist, state.artist = EncodeTag(*tags_.artist);
    if (tags_.title) state.tagsPresent |= devices::media::kTagTitle, state.title = EncodeTag(*tags_.title);
    if (tags_.cover) state.cover = *tags_.cover;
    if (itemReady_) state.status |= devices::media::kStatusPlayItemReady;
    // The cover's bit waits for the item's readiness, although the pixels are already in the
    // state.
    if (itemReady_ && tags_.cover) state.status |= devices::media::kStatusCoverReady;
  }
  if (ipodConnected_) {
    const IpodList list = IpodListAt(ipodPath_);
    devices::media::Ipod& ipod = state.ipod;
    ipod.playMode = playing_ && source_ == Source::Ipod ? 1 : 0;
    ipod.controlStatus = ipodControl_;
    ipod.audioBook = ipodAudioBook_;
    ipod.cursor = ipodCursor_;
    ipod.pageStatus = ipodPageStatus_;
    // While an iPod song plays, the page kind says so, but the title and rows below still describe
    // the open list.
    ipod.curPage = playing_ && source_ == Source::Ipod ? kPagePlaying : list.pageKind;
    ipod.total = static_cast<std::uint32_t>(list.items.size());
    ipod.title = EncodeName(list.title, codePage_);
    for (std::uint32_t row = 0; row < 8; ++row) {
      const std::uint32_t item = ipodCursor_ - 1 + row;
      // Rows past the end keep their default: at cursor 17 of 20 songs only rows 0 to 3 are
      // filled.
      if (item < list.items.size()) ipod.items[row] = EncodeName(list.items[item], codePage_);
    }
  }
  return state;
}

}  // namespace sim::mediaboard
