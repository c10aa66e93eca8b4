#pragma once
// The media board's model, apart from its transport: the two media (the USB stick and the SD card,
// host folders), the source that plays, the play item with its tags and cover, and the iPod's menu
// tree. Its State() is what the board writes into the receive area.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/devices/media_state.h"
#include "sim/mediaboard/media_scan.h"
#include "sim/mediaboard/tag_reader.h"

namespace sim::mediaboard {

enum class Source { None, Usb, Sd, Ipod, Disc };

// "usb", "sd", "ipod", "disc", "none"; empty for another word.
std::optional<Source> SourceNamed(std::string_view word);
std::string_view SourceName(Source source);

class BoardModel {
 public:
  BoardModel(std::string usbFolder, std::string sdFolder);

  // Inserting reads the medium again; removing one that plays stops it.
  void SetInserted(Source medium, bool inserted);
  bool Inserted(Source medium) const;
  // Folder 0's name; empty: the unnamed root ("-").
  void SetRootName(std::string name);
  // The code page the names are sent in (the microcontroller's frames announce it).
  void SetCodePage(std::uint32_t codePage);

  // Plays from `source`; a medium that is not inserted is refused. Nothing plays until Play.
  bool Select(Source source);
  Source Selected() const { return source_; }

  // Plays item `index` of folder `folder` of catalogue `catalogue` (0 music, 1 photo, 2 video).
  // False for an item that does not exist.
  bool Play(std::size_t catalogue, std::uint32_t folder, std::uint32_t index);
  // The next and previous item, wrapping in the folder.
  bool Step(int delta);
  bool Playing() const { return playing_; }
  std::uint32_t PlayingSeconds() const { return tags_.seconds; }
  std::uint32_t FolderFiles() const;  // files in the playing item's folder
  std::uint32_t PlayFolder() const { return playFolder_; }
  std::uint32_t PlayItem() const { return playItem_; }
  std::size_t PlayCatalogue() const { return playCatalogue_; }

  // Status value 2: the play item's data are ready (the board raises it a while after a play).
  void SetItemReady(bool ready) { itemReady_ = ready; }
  bool ItemReady() const { return itemReady_; }

  // The iPod.
  void SetIpodConnected(bool connected);
  bool IpodConnected() const { return ipodConnected_; }
  void SetIpodControl(std::uint32_t status) { ipodControl_ = status; }
  void SetIpodAudioBook(std::uint32_t k) { ipodAudioBook_ = k; }
  // Pages of 8: forward or back; false when there is none.
  bool IpodPage(int direction);
  // Enters row `row` of the page (a list), or plays it (a song); false for a row without an item.
  bool IpodEnter(std::uint32_t row);
  // Back up one level of the menu; false at the top.
  bool IpodBack();

  const Medium* PlayingMedium() const;
  devices::media::State State() const;

 private:
  struct IpodList {
    std::string title;
    std::uint32_t pageKind;
    std::vector<std::string> items;
  };
  IpodList IpodListAt(const std::vector<std::uint32_t>& path) const;

  std::string usbFolder_, sdFolder_;
  bool usbInserted_ = true, sdInserted_ = true;
  Medium usb_, sd_;
  std::string rootName_;
  std::uint32_t codePage_ = 1252;
  Source source_ = Source::None;

  bool playing_ = false;
  std::size_t playCatalogue_ = devices::media::kMusic;
  std::uint32_t playFolder_ = 0, playItem_ = 0;
  MusicTags tags_;
  bool itemReady_ = false;

  bool ipodConnected_ = false;
  std::uint32_t ipodControl_ = 1;
  std::uint32_t ipodAudioBook_ = 0;
  std::vector<std::uint32_t> ipodPath_;  // the rows entered from the top list
  std::uint32_t ipodCursor_ = 1;
  std::uint32_t ipodPageStatus_ = 0;
  std::string ipodPlaying_;
};

}  // namespace sim::mediaboard
