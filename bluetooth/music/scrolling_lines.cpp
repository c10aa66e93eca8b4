// The player's three scrolling lines: title, artist and album, each shown whole when it fits and
// otherwise as a moving window. A line rests 10 frames after a change, then the title moves one
// character every 3 frames; the artist and album move only while all three lines are at their start
// or while they themselves run, so they do not run across one another.
#include "bluetooth/bt_skin.h"
#include "bluetooth/music/music_parts.h"
#include "bluetooth/music/music_rules.h"
#include "bluetooth/phone/phone_text.h"
#include "bluetooth/screen_draw.h"
#include "bluetooth/text_fitting.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t REST_FRAMES = 10;
constexpr std::uint32_t FRAMES_PER_CHARACTER = 3;
constexpr std::size_t FIELD_BYTES = sizeof MusicInfo::Title;

struct Line {
  int slot;
  const std::uint8_t* field;
  int emptyText;  // shown whole for an empty field
  bool waitsForOthers;
  std::uint32_t& start;
  std::uint32_t& delay;
  std::uint32_t& step;
};

bool AllAtStart() {
  const ViewResets& v = Bt().Views;
  return v.TitleScrollStart == 0 && v.ArtistScrollStart == 0 && v.AlbumScrollStart == 0;
}

void Advance(Line& line) {
  if (line.delay == 0) {
    if (++line.step % FRAMES_PER_CHARACTER == 0) {
      line.step = 0;
      ++line.start;
    }
    return;
  }
  --line.delay;
  if (line.waitsForOthers && !AllAtStart()) line.delay = REST_FRAMES;
}

void PrepareLine(Line& line) {
  const SkinText& record = Skin().Texts[20];
  std::u16string text = Utf16Field(line.field, FIELD_BYTES);
  if (text.empty()) {
    RenderSlot(line.slot, record, LanguageText(line.emptyText));
    return;
  }
  // An artist or album that begins with "<" is a placeholder of the phone's: the unknown text
  // stands in, fitted as any other line.
  if (line.waitsForOthers && text[0] == u'<') text = LanguageText(line.emptyText);
  const std::size_t length = text.size();
  if (LineFits(text.c_str(), length)) {
    RenderSlot(line.slot, record, text);
    return;
  }
  if (line.start >= length) {
    line.start = 0;
    line.delay = REST_FRAMES;
    line.step = 0;
  }
  RenderSlot(line.slot, record, text.substr(line.start, MarqueeWindow(text.c_str(), length, line.start)));
  Advance(line);
  Bt().Views.MusicTextsCurrent = 0;
}

}  // namespace

void PrepareScrollingLines() {
  BtState& bt = Bt();
  ViewResets& v = bt.Views;
  PageState& p = bt.Pages;
  v.MusicTextsCurrent = 1;
  if (v.MusicTextsBuilt == 0) {
    v.TitleScrollDelay = v.ArtistScrollDelay = v.AlbumScrollDelay = REST_FRAMES;
    v.TitleScrollStart = v.ArtistScrollStart = v.AlbumScrollStart = 0;
    p.BlinkCounter = p.ArtistScrollStep = p.AlbumScrollStep = 0;
  }
  v.MusicTextsBuilt = 1;
  if (bt.Music.ProfileVersion < MUSIC_MODE_KEYS_VERSION) {
    const std::u16string name = MusicDeviceName();
    if (!name.empty()) RenderSlot(TRACK_TITLE_SLOT, Skin().Texts[2], name);
    return;
  }
  MusicInfo& music = bt.Music;
  Line lines[] = {
      {TRACK_TITLE_SLOT, music.Title, 65, false, v.TitleScrollStart, v.TitleScrollDelay, p.BlinkCounter},
      {ARTIST_SLOT, music.Artist, 63, true, v.ArtistScrollStart, v.ArtistScrollDelay, p.ArtistScrollStep},
      {ALBUM_SLOT, music.Album, 64, true, v.AlbumScrollStart, v.AlbumScrollDelay, p.AlbumScrollStep},
  };
  for (Line& line : lines) PrepareLine(line);
}

}  // namespace bluetooth
