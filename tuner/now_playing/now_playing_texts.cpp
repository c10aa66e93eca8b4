/*
 * Builds the screen's texts as textures, one per slot, and tells the renderer where each slot is
 * drawn. The first paint and the rebuild create the whole set, while an update compares the
 * current values with the record in NowPlayingTextState and renders what differs. What was
 * rendered has to be recorded afterwards, or the next update repeats the work. The playing item is
 * read before the titles and tags, since they depend on the stored folder and index. Tags pass
 * through blanks, then the real text or a placeholder, timed by the elapsed seconds.
 */
#include "tuner/now_playing/now_playing_texts.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/skin_text_texture.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/code_page.h"
#include "platform/pixbase/text_texture.h"
#include "platform/sorbel/sorbel.h"
#include "tuner/frequency_text.h"
#include "tuner/media_names.h"
#include "tuner/now_playing/media_fields.h"
#include "tuner/now_playing/now_playing_motion.h"
#include "tuner/now_playing/now_playing_state.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_texts.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr std::size_t NAME_BYTES = LIBRARY_NAME_BYTES;
// With the two leading mark bytes this reads up to 30 bytes of the tag buffer.
constexpr std::size_t UTF16_TAG_UNITS = 14;
constexpr std::uint32_t ITEM_CHANGE_COUNT_MS = 2000;
// In the order of TagIndex, as are the blanks below, so one index serves the slot, the blank and
// the state arrays.
constexpr int TAG_SLOTS[TAG_COUNT] = {NP_SLOT_ALBUM, NP_SLOT_ARTIST, NP_SLOT_TITLE};
constexpr const char16_t* TAG_BLANKS[TAG_COUNT] = {u"           ", u"        ", u"         "};
// Indexed by device number less one: device 1 takes entry 7 and device 4 takes entry 31.
constexpr int DEVICE_CAPTION_ENTRIES[] = {7, 8, 9, 31};

const SkinText& Style(int index) { return SkinSectionOf(2).Texts[static_cast<std::size_t>(index)]; }

std::u16string Entry(int index) { return LanguageText(index); }

// Releases the slot before filling it again, so it can be called at any paint. The builders that
// call CreateTextTexture directly count on all textures having been released beforehand.
void Render(const SkinText& style, const std::u16string& text, int slot) {
  DD_ReleaseTexture(slot);
  CreateTextTexture(style, text.c_str(), 1, slot);
}

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  // The search goes on behind the inserted text, so a replacement that contains the searched text
  // is not replaced again. The searched text must not be empty.
  for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::u16string Number(std::uint32_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%u", value);
  return std::u16string(digits, digits + std::strlen(digits));
}

std::u16string Converted(const LibraryName& name) { return ConvertedName(name); }

std::int32_t WholeSeconds(const MediaTime& time) { return time.Whole(); }

void ReadPlayItem() {
  std::int32_t folder = 0, item = 0;
  GetPlayItemSn(&folder, &item);
  NowPlayingTextState& texts = NowPlaying().Texts;
  texts.PlayFolder = folder;
  texts.PlayIndex = item;
}

// Sets the values that the next update compares against; a changed count or number then leads to a
// new title line.
void RecordCounts() {
  NowPlayingTextState& texts = NowPlaying().Texts;
  texts.CountSeen = TrackCount();
  texts.NumberSeen = TrackNumber();
}

// The working text after the device caption.
std::u16string Caption() {
  const std::uint8_t device = MediaDevice();
  if (device < 1 || device > 4) return u" ";
  return Entry(DEVICE_CAPTION_ENTRIES[device - 1]);
}

std::u16string IpodTitle() {
  GetIPODPlayMode();
  char title[NAME_BYTES] = {};
  GetIPODTitle(title);
  std::u16string text = Entry(ENTRY_IPOD_TITLE) + u" | " + Converted(title);
  // A title such as "A>B" is shown as "A | B".
  ReplaceAll(text, u">", u" | ");
  return text;
}

std::u16string WithTrack(std::u16string caption, bool space) {
  // The first paint asks for the leading space, the later builders do not: a caption "CD" gives
  // "CD Track 5" or "CDTrack 5".
  return caption + (space ? u" Track " : u"Track ") + Number(TrackNumber());
}

std::u16string Underscores(std::u16string text) {
  ReplaceAll(text, u"_", u" ");
  return text;
}

// The music name of the change builder: the folder (or the root's label) and the file, each cut
// to the language's limit with "~".
std::u16string MusicName(std::u16string text) {
  char rootName[NAME_BYTES] = {};
  GetMusicDirName(0, rootName);
  const bool unnamedRoot = IsUnnamedRootName(rootName);
  char folderName[NAME_BYTES] = {}, fileName[NAME_BYTES] = {};
  GetPlayItemName(folderName, fileName);
  const std::u16string folder = Converted(folderName), file = Converted(fileName);
  const std::uint32_t language = Started().ConfigCopy.LanguageIndex;
  const bool chinese = language == 3 || language == 4;
  // The limits count characters of the names alone, not the caption, the separators or the "~".
  // Languages 3 and 4 get shorter ones.
  const std::size_t firstLimit = chinese ? 6 : 8, secondLimit = chinese ? 17 : 24;
  std::size_t used;
  // The label stands in when the item lies in folder 0 and the root has no real name; a named root
  // is treated like any other folder. The length counted is still that of the folder's name, not
  // of the label.
  if (NowPlaying().Texts.PlayFolder == 0 && unnamedRoot) {
    text += Entry(ENTRY_ROOT_LABEL);
    used = folder.size();
  } else if (folder.size() > firstLimit) {
    const std::size_t before = text.size();
    // Cutting at the caption's length plus the limit shortens just the name: "Favourites" becomes
    // "Favourit~ | " with a limit of 8.
    text = (text + folder).substr(0, before + firstLimit) + u"~" + u" | ";
    used = firstLimit;
  } else {
    text += folder + u" | ";
    used = folder.size();
  }
  // Done before the file name is added, so underscores in the file name stay. The replacement
  // keeps the length, which leaves the counts below valid.
  text = Underscores(std::move(text));
  if (used + file.size() > secondLimit) {
    const std::size_t before = text.size();
    // The file gets what the folder left over. After a folder cut to 8 of 24, a file name of 20
    // characters keeps 16 and gets a "~". A longer uncut length, possible with the root label,
    // counts as the folder limit.
    const std::size_t kept = used > firstLimit ? secondLimit - firstLimit : secondLimit - used;
    text = (text + file).substr(0, before + kept) + u"~";
  } else {
    text += file;
  }
  return text;
}

void RenderTitleLine(const std::u16string& text) {
  Render(Style(NP_TEXT_TITLE_LINE), text, NP_SLOT_TITLE_LINE);
  // Without a source or device the line is overwritten with blanks, so no earlier text stays in
  // the slot.
  if (MediaKind() == 0 || MediaDevice() == 0) Render(Style(NP_TEXT_TITLE_LINE), u"       ", NP_SLOT_TITLE_LINE);
}

void BuildTrackCount() {
  Render(Style(NP_TEXT_SMALL), Number(TrackNumber()) + u" / " + Number(TrackCount()), NP_SLOT_TRACK_COUNT);
}

void BuildIpodCount() {
  BuildTrackCount();
  // Separate from CountSeen, so the iPod's count is refreshed by its own comparison and not by a
  // change of the title.
  NowPlaying().Texts.CountShown = TrackCount();
  NowPlaying().Texts.NumberShown = TrackNumber();
}

void BuildClock() {
  const std::uint8_t hour = Status().ClockHour, minute = Status().ClockMinute;
  Render(Style(NP_TEXT_SMALL), ClockText(hour, minute), NP_SLOT_CLOCK);
  // Stored with the same mask that the update applies before comparing. Without it, set upper bits
  // would make the clock look changed at every paint.
  NowPlaying().Texts.LastClockHour = static_cast<std::uint8_t>(hour & 0x1F);
  NowPlaying().Texts.LastClockMinute = minute;
}

void BuildTime(const MediaTime& time, int slot) {
  Render(Style(NP_TEXT_TIMES), TimeFieldText(time.Hours, time.Minutes, time.Seconds), slot);
}

// Hours are not recorded: the step from 59:59 to 1:00:00 already shows in the minutes and seconds.
void RecordTimes(const MediaTime& elapsed, const MediaTime& total) {
  NowPlayingTextState& texts = NowPlaying().Texts;
  texts.LastTimes[0] = elapsed.Minutes;
  texts.LastTimes[1] = elapsed.Seconds;
  texts.LastTimes[2] = total.Minutes;
  texts.LastTimes[3] = total.Seconds;
}

void BuildTimes() {
  const MediaTime elapsed = ElapsedTime(), total = TotalTime();
  BuildTime(elapsed, NP_SLOT_ELAPSED);
  BuildTime(total, NP_SLOT_TOTAL);
  RecordTimes(elapsed, total);
}

// Nothing is released here or in the two builders below, because both callers run after all
// textures were released.
void BuildOwnTexts() {
  CreateTextTexture(Style(NP_TEXT_OWN_A), nullptr, 1, NP_SLOT_OWN_TEXT_A);
  CreateTextTexture(Style(NP_TEXT_OWN_B), nullptr, 1, NP_SLOT_OWN_TEXT_B);
}

void BuildWideButtonText() {
  CreateTextTexture(SkinSectionOf(1).Texts[51], Entry(ENTRY_WIDE_BUTTON).c_str(), 1, NP_SLOT_WIDE_BUTTON);
}

void BuildIpodNotice() {
  CreateTextTexture(Style(NP_TEXT_IPOD_NOTICE), Entry(ENTRY_IPOD_NOTICE).c_str(), 1, NP_SLOT_IPOD_NOTICE);
}

void RenderBlank(std::size_t tag) {
  NowPlayingTextState& texts = NowPlaying().Texts;
  Render(Style(NP_TEXT_TITLE), TAG_BLANKS[tag], TAG_SLOTS[tag]);
  // A blank is a real texture that the renderer may draw, but it does not count as a shown tag.
  // The placeholder marker is left to the caller.
  texts.TagTextureValid[tag] = 1;
  texts.TagShown[tag] = 0;
}

void RenderPlaceholder(std::size_t tag) {
  NowPlayingTextState& texts = NowPlaying().Texts;
  // Needs the language entries for a missing album, artist and title to follow one another in the
  // order of TagIndex.
  Render(Style(NP_TEXT_TITLE), Entry(ENTRY_NO_ALBUM + static_cast<int>(tag)), TAG_SLOTS[tag]);
  texts.TagTextureValid[tag] = 1;
  texts.TagShown[tag] = 0;
  texts.PlaceholderShown[tag] = 1;
}

// A tag's text: UTF-16 after 0xFF 0xFE (14 units at most), else the code page's.
std::u16string TagText(const char (&tag)[NAME_BYTES]) {
  // Unsigned bytes keep a value above 0x7F from being sign-extended when the two halves are
  // joined.
  const auto* bytes = reinterpret_cast<const unsigned char*>(tag);
  if (bytes[0] == 0xFF && bytes[1] == 0xFE) {
    std::u16string text;
    for (std::size_t i = 0; i < UTF16_TAG_UNITS; ++i) {
      // The low byte comes first: FF FE 41 00 00 00 gives "A", and the zero unit ends the text.
      const char16_t unit = static_cast<char16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
      if (unit == 0) break;
      text += unit;
    }
    return text;
  }
  return Converted(tag);
}

void ReadTags() {
  using TagCall = int (*)(char*);
  constexpr TagCall CALLS[TAG_COUNT] = {GetCurID3Album, GetCurID3Artist, GetCurID3Title};
  NowPlayingTextState& texts = NowPlaying().Texts;
  for (std::size_t tag = 0; tag < TAG_COUNT; ++tag) {
    char buffer[NAME_BYTES] = {};
    const bool exists = CALLS[tag](buffer) != 0;
    // A tag with text is rendered at every read. One that exists but is empty gets a placeholder
    // if real text was shown before and otherwise leaves the slot as it is. One that does not
    // exist gets its placeholder once, until the marker is cleared.
    if (exists && buffer[0] != 0) {
      Render(Style(NP_TEXT_TITLE), TagText(buffer), TAG_SLOTS[tag]);
      texts.TagTextureValid[tag] = 1;
      texts.TagShown[tag] = 1;
      texts.PlaceholderShown[tag] = 0;
    } else if (exists) {
      if (texts.TagShown[tag] == 1 && texts.PlaceholderShown[tag] == 0) RenderPlaceholder(tag);
    } else if (texts.PlaceholderShown[tag] == 0) {
      RenderPlaceholder(tag);
    }
    if (tag == TAG_TITLE && exists) texts.TagRecheck = 0;
  }
  // From here on the item counts as read, so an update sees no move until the folder or index
  // changes again.
  texts.RecordedFolder = texts.PlayFolder.load();
  texts.RecordedIndex = texts.PlayIndex.load();
  RecordCounts();
}

void ClearPlaceholders() {
  for (auto& shown : NowPlaying().Texts.PlaceholderShown) shown = 0;
}

// The title line of a first paint.
std::u16string FirstPaintTitle() {
  const std::u16string caption = Caption();
  if (OnIpod()) return IpodTitle();
  // A music source gets the bare caption at first; its folder and file names are added by a later
  // update.
  if (!MusicKind() && (MediaFlagBits() & MEDIA_FLAG_NOTICE_POPUP) == 0) return WithTrack(caption, true);
  return caption;
}

// The title line after the panel or the drawer: the music names whole.
std::u16string RebuildTitle() {
  std::u16string text = Caption();
  if (OnIpod()) return IpodTitle();
  if (!MusicKind()) return WithTrack(text, false);
  char folderName[NAME_BYTES] = {}, fileName[NAME_BYTES] = {};
  GetPlayItemName(folderName, fileName);
  // Relies on the play item having been read just before. Folder 0 gets the label here whether or
  // not the root has a name, unlike in MusicName.
  if (NowPlaying().Texts.PlayFolder != 0) {
    text += Converted(folderName) + u" | ";
  } else {
    text += Entry(ENTRY_ROOT_LABEL);
  }
  return Underscores(std::move(text)) + Converted(fileName);
}

// The title line of a later paint; a non-iPod line also rebuilds the track count.
void BuildChangedTitle() {
  DD_ReleaseTexture(NP_SLOT_TITLE_LINE);
  DD_ReleaseTexture(NP_SLOT_PREVIEW);
  std::u16string text = Caption();
  if (OnIpod()) {
    RenderTitleLine(IpodTitle());
    // The counts are not recorded on this path; ReadTags, which runs for an iPod in every update,
    // does that.
    return;
  }
  const MediaTime elapsed = ElapsedTime(), total = TotalTime();
  // In the first second of a track with a known length the line holds the caption and blanks, so
  // the names or track number wait until a second has passed. A disc is exempt and shows its line
  // at once.
  if (WholeSeconds(elapsed) < 1 && WholeSeconds(total) != 0 && MediaKind() != KIND_DISC) {
    text += u"    ";
  } else if (MusicKind()) {
    text = MusicName(std::move(text));
  } else if ((MediaFlagBits() & MEDIA_FLAG_NOTICE_POPUP) == 0) {
    text = WithTrack(text, false);
    NowPlaying().Texts.RecordedItem = NowPlaying().Texts.PlayIndex.load();
  }
  RenderTitleLine(text);
  RecordCounts();
  BuildTrackCount();
}

void BuildBlanksWithoutPlaceholder() {
  for (std::size_t tag = 0; tag < TAG_COUNT; ++tag) {
    if (NowPlaying().Texts.PlaceholderShown[tag] == 0) RenderBlank(tag);
  }
}

}  // namespace

// Expects a freshly reset state and released textures. The tags start as blanks, and TagRecheck
// tells the first update to look for them.
void BuildFirstPaintTexts() {
  NowPlayingTextState& texts = NowPlaying().Texts;
  BuildClock();
  BuildIpodNotice();
  if (MusicKind()) {
    ReadPlayItem();
    texts.RecordedFolder = texts.PlayFolder.load();
    texts.RecordedIndex = texts.PlayIndex.load();
    texts.RecordedItem = texts.PlayIndex.load();
  }
  RecordCounts();
  if (OnIpod()) {
    BuildIpodCount();
    RenderTitleLine(FirstPaintTitle());
  } else {
    RenderTitleLine(FirstPaintTitle());
    BuildTrackCount();
  }
  texts.TagRecheck = 1;
  BuildBlanksWithoutPlaceholder();
  BuildTimes();
  BuildOwnTexts();
  BuildWideButtonText();
}

void RebuildNowPlayingTexts() {
  NowPlayingTextState& texts = NowPlaying().Texts;
  texts.TagRecheck = 0;
  // The textures are about to go, so the markers must go too: ReadTags would otherwise take a
  // missing tag's placeholder for still present and leave its slot empty.
  ClearPlaceholders();
  DD_ReleaseAllTexture();
  BuildClock();
  BuildWideButtonText();
  if (OnIpod()) BuildIpodCount();
  BuildIpodNotice();
  if (MusicKind()) {
    // Has to come before RebuildTitle, which picks the folder name or the root label by the stored
    // folder.
    ReadPlayItem();
    texts.RecordedFolder = texts.PlayFolder.load();
    texts.RecordedIndex = texts.PlayIndex.load();
  }
  RecordCounts();
  RenderTitleLine(RebuildTitle());
  if (!OnIpod()) BuildTrackCount();
  // Unlike the first paint, the tags are read at once, since the content is not entering the
  // screen anew.
  ReadTags();
  BuildTimes();
  BuildOwnTexts();
}

void UpdateNowPlayingTexts() {
  NowPlayingTextState& texts = NowPlaying().Texts;
  const StatusBlock& status = Status();
  // The mask matches the one used when the hour was recorded.
  if ((status.ClockHour & 0x1F) != texts.LastClockHour || status.ClockMinute != texts.LastClockMinute) BuildClock();
  if (OnIpod() && (TrackCount() != texts.CountShown || TrackNumber() != texts.NumberShown)) BuildIpodCount();

  // Latched: once the status bit was seen, the title line is built again at every update, even if
  // the bit goes away.
  if (texts.ItemDataReady == 0 && (GetSorbelStatus() & 2) != 0) texts.ItemDataReady = 1;
  if (MusicKind()) ReadPlayItem();
  const bool countChanged = TrackCount() != texts.CountSeen || TrackNumber() != texts.NumberSeen;
  const bool itemChanged =
      MusicKind() && (texts.RecordedItem != texts.PlayFolder || texts.RecordedItem != texts.PlayIndex);
  if (countChanged || itemChanged || texts.ItemDataReady == 1) BuildChangedTitle();

  const MediaTime elapsed = ElapsedTime(), total = TotalTime();
  if (elapsed.Minutes != texts.LastTimes[0] || elapsed.Seconds != texts.LastTimes[1]) {
    BuildTime(elapsed, NP_SLOT_ELAPSED);
    texts.LastTimes[0] = elapsed.Minutes;
    texts.LastTimes[1] = elapsed.Seconds;
  }
  if (total.Minutes != texts.LastTimes[2] || total.Seconds != texts.LastTimes[3]) {
    BuildTime(total, NP_SLOT_TOTAL);
    texts.LastTimes[2] = total.Minutes;
    texts.LastTimes[3] = total.Seconds;
  }

  // An iPod's tags are read at every update; for other sources one of the conditions below has to
  // ask for it.
  bool recheck = OnIpod();
  const std::uint32_t now = kernel::TickCount();
  if (!OnIpod() && MusicKind()) {
    ReadPlayItem();
    const bool moved = texts.PlayFolder != texts.RecordedFolder || texts.PlayIndex != texts.RecordedIndex;
    const bool noneShown = !texts.TagShown[0] && !texts.TagShown[1] && !texts.TagShown[2];
    if (moved || noneShown) {
      // Starts the wait again while the item keeps moving or no tag is shown, so the follow-up
      // below comes 2000 ms after the last such update.
      texts.ItemChangeTick = now;
      recheck = true;
    }
  }
  // A second look once the change has settled: the count is rendered again and the tags are read
  // again. The unsigned difference holds across a wrap of the tick counter, and a tick of 0 means
  // that no wait is running.
  if (texts.ItemChangeTick != 0 && now - texts.ItemChangeTick > ITEM_CHANGE_COUNT_MS) {
    texts.ItemChangeTick = 0;
    BuildTrackCount();
    RecordCounts();
    recheck = true;
  }
  const std::int32_t elapsedSeconds = WholeSeconds(elapsed);
  // Clearing the markers lets a missing tag's placeholder be rendered again. With the content at
  // rest this happens in every update of second 2, which gives tags that arrive late another
  // chance.
  if (texts.TagRecheck == 1 || (elapsedSeconds == 2 && NowPlaying().SlideOffset == 0)) {
    ClearPlaceholders();
    texts.TagRecheck = 0;
    recheck = true;
  }
  // In seconds 0 and 1 the slots are blank, so the previous track's tags are not shown for the new
  // one. The return drops a recheck asked for above; second 2 makes up for it.
  if (elapsedSeconds < 2 && !OnIpod()) {
    for (std::size_t tag = 0; tag < TAG_COUNT; ++tag) {
      RenderBlank(tag);
      texts.PlaceholderShown[tag] = 0;
    }
    texts.TwoSecondRead = 0;
    return;
  }
  // Guarantees one read per track in second 2 even while the content is still sliding. The marker
  // is set back by the blank phase of the next track.
  if (elapsedSeconds == 2 && texts.TwoSecondRead == 0) {
    ClearPlaceholders();
    texts.TagRecheck = 0;
    texts.TwoSecondRead = 1;
    ReadTags();
  } else if (recheck) {
    ReadTags();
  }
}

PixRect NowPlayingTextRect(int slot, std::int32_t off) {
  const RadioSection& s1 = SkinSectionOf(1);
  const SkinText& clock = s1.Texts[0];
  const SkinText& line = s1.Texts[1];
  auto tagRect = [off](const SkinText& t) {
    // With x 400, y 100, font size 24 and an offset of -200 this gives left 208, top 90, right 308
    // and bottom 134.
    return PixRect{t.x + off + 8, t.y - 10, t.x + off + 108, t.y + t.FontSize + 10};
  };
  const SkinText& times = Style(NP_TEXT_TIMES);
  switch (slot) {
    // The clock, the title line and the track count ignore the offset, as they do not slide with
    // the content.
    case NP_SLOT_CLOCK: return {clock.x, clock.y - 6, clock.x + 100, clock.y - 6 + clock.FontSize};
    case NP_SLOT_TITLE_LINE: return {line.x, line.y - 6, line.x + 100, line.y + line.FontSize + 14};
    case NP_SLOT_ALBUM: return tagRect(Style(NP_TEXT_ALBUM));
    case NP_SLOT_ARTIST: return tagRect(Style(NP_TEXT_ARTIST));
    case NP_SLOT_TITLE: return tagRect(Style(NP_TEXT_TITLE));
    // The times' bottom edge stays where it is: with the content left of its place it would
    // otherwise rise above the top.
    case NP_SLOT_ELAPSED: return {times.x + off, times.y - 6, times.x + off + 100, times.y - 6 + times.FontSize};
    case NP_SLOT_TOTAL:
      // Uses the same style as the elapsed time, 394 pixels further right, so both stay on one
      // line and slide together.
      return {times.x + off + 394, times.y - 6, times.x + off + 494, times.y - 6 + times.FontSize};
    case NP_SLOT_OWN_TEXT_A:
    case NP_SLOT_OWN_TEXT_B: return {line.x + 80, line.y - 6, line.x + 180, line.y + line.FontSize + 14};
    case NP_SLOT_IPOD_NOTICE: {
      const SkinText& at = Style(NP_TEXT_ARTIST);
      return {at.x + off, at.y, at.x + 2 * off + 400, at.y + Style(NP_TEXT_TITLE).FontSize + 40};
    }
    case NP_SLOT_TRACK_COUNT: return {clock.x + 100, clock.y - 6, clock.x + 200, clock.y - 6 + clock.FontSize};
    // An unknown slot gets an empty rectangle.
    default: return {};
  }
}

}  // namespace tuner
