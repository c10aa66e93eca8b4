/*
 * Turns the module's MR, MP and MS replies into the music state in Bt() and decides when to start
 * playback unasked. Texts and numbers go into bt.Music, and the marks in bt.Views are reset along
 * with them. A profile version or status reply arms the automatic play timer; a nonzero play state
 * can call it off, otherwise the timer weighs the state and may send "mp". Replies come on the
 * receive thread and the timer on another, so AutoPlayArmed and PlayAsked carry the decision
 * between them.
 */
#include "bluetooth/module/music_replies.h"

#include <cstring>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/module/module_port.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t AUTO_PLAY_AFTER_DATA_MS = 500;
constexpr std::uint32_t LINE_REST_FRAMES = 10;
constexpr std::size_t VERSION_TEXT_UNITS = 16;

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// A byte that is no hexadecimal digit counts as 0, so callers cannot tell it from '0'.
int HexValue(std::uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

// A title, artist or album text: bytes from 3 until three zero bytes in a row or the line's end,
// at most 100. An empty line keeps the old text.
bool TakeMusicText(std::uint8_t (&field)[100], ReplyBytes line) {
  const ReplyBytes payload = ReplyPayload(line);
  if (payload.size() <= 3) return false;
  std::memset(field, 0, sizeof field);
  std::size_t stored = 0, zeros = 0;
  for (std::size_t at = 3; at < payload.size() && stored < sizeof field; ++at) {
    // One or two zeros are kept as text, so 41 00 42 is stored whole; any other byte restarts the
    // count.
    zeros = payload[at] == 0 ? zeros + 1 : 0;
    if (zeros == 3) break;
    field[stored++] = payload[at];
  }
  // The zero bytes of an end taken before its third stay zero in the cleared field.
  return true;
}

void RestLine(std::uint32_t& delay, std::uint32_t& start) {
  delay = LINE_REST_FRAMES;
  start = 0;
}

// "MPV15" gives the text "1.5" and the number 15; "MPV1" gives "1" and 1. Without a digit the text
// is empty and the number 0.
void TakeProfileVersion(ReplyBytes line) {
  MusicInfo& music = Bt().Music;
  std::memset(music.ProfileVersionText, 0, sizeof music.ProfileVersionText);
  const ReplyBytes payload = ReplyPayload(line);
  std::size_t units = 0;
  for (std::size_t at = 3; at < payload.size() && IsDigit(payload[at]) && units < VERSION_TEXT_UNITS - 1; ++at) {
    music.ProfileVersionText[units++] = payload[at];
    if (at == 3 && units < VERSION_TEXT_UNITS - 1) music.ProfileVersionText[units++] = u'.';
  }
  if (units == 2) music.ProfileVersionText[--units] = 0;  // one digit: no point after it
  music.ProfileVersion = ReplyNumber(line, 3);
}

// "MPF5" gives 5 and "MPF1A" gives 0x1A, or 26; characters after the second are ignored, and a
// missing value gives 0.
void TakeStatus(ReplyBytes line) {
  const ReplyBytes payload = ReplyPayload(line);
  const std::size_t digits = payload.size() > 3 ? payload.size() - 3 : 0;
  int value = 0;
  if (digits == 1) value = HexValue(payload[3]);
  if (digits >= 2) value = HexValue(payload[3]) << 4 | HexValue(payload[4]);
  Bt().Music.StatusByte = static_cast<std::uint8_t>(value);
}

// After the profile version or the status: the automatic play half a second later, once.
void AutoPlayCheck() {
  BtState& bt = Bt();
  if (bt.Music.AutoPlayArmed) return;
  ArmOnce(bt.Music.AutoPlayArmed, TIMER_AUTO_PLAY, AUTO_PLAY_AFTER_DATA_MS);
  // PlayAsked makes the timer send "mp" whatever the play state is by then; on another source the
  // timer judges by the state it finds.
  if (bt.Status.McuBytes[MCU_SOURCE_TYPE] == SOURCE_BT_MUSIC) bt.PlayAsked = 1;
}

}  // namespace

// "MROK" names no mode, so MusicModeKey tells which one to step: repeat goes 0, 1, 2, 0 and
// shuffle flips between 0 and 1. A report counts its modes from one: "MR23" stores RepeatMode 2,
// and an "MROK" for repeat then goes to 0. Digits out of range store 0.
void OnReplyMR(ReplyBytes line) {
  MusicInfo& music = Bt().Music;
  const ReplyBytes payload = ReplyPayload(line);
  const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
  if (text == "MROK") {
    if (music.MusicModeKey == 1) {
      music.RepeatMode = music.RepeatMode >= 2 ? 0 : music.RepeatMode + 1;
    } else {
      music.ShuffleMode = music.ShuffleMode == 0 ? 1 : 0;
    }
    return;
  }
  const int digit = ReplyDigit(line, 3);
  if (text.starts_with("MR2") && digit >= 0) {
    music.RepeatMode = static_cast<std::uint8_t>(digit >= 1 && digit <= 4 ? digit - 1 : 0);
  } else if (text.starts_with("MR3") && digit >= 0) {
    music.ShuffleMode = static_cast<std::uint8_t>(digit >= 1 && digit <= 3 ? digit - 1 : 0);
  }
}

void OnReplyMP(ReplyBytes line) {
  BtState& bt = Bt();
  MusicInfo& music = bt.Music;
  ViewResets& view = bt.Views;
  const ReplyBytes payload = ReplyPayload(line);
  switch (line[2]) {
    case '1':
      if (!TakeMusicText(music.Title, line)) return;
      // A title opens a new track and wipes the numbers taken so far, so a track's number, length
      // and position last only when they come after it.
      music.TrackLength = music.PlayPosition = music.TrackNumber = 0;
      RestLine(view.TitleScrollDelay, view.TitleScrollStart);
      view.ShownPosition = view.ShownLength = -1;
      view.MusicTextsCurrent = 0;
      break;
    case '2':
      if (!TakeMusicText(music.Artist, line)) return;
      RestLine(view.ArtistScrollDelay, view.ArtistScrollStart);
      break;
    case '3':
      if (!TakeMusicText(music.Album, line)) return;
      RestLine(view.AlbumScrollDelay, view.AlbumScrollStart);
      break;
    case '4': music.TrackNumber = ReplyNumber(line, 3); break;
    case '5': music.TrackCount = ReplyNumber(line, 3); break;
    case '6':
      music.TrackLength = ReplyNumber(line, 3);
      music.LengthUnknown = music.TrackLength == 0;
      break;
    case '7': {
      music.PlayPosition = ReplyNumber(line, 3);
      const bool digit = payload.size() > 3 && IsDigit(payload[3]);
      // A position counts only with a length: after a new title it stays invalid until a nonzero
      // "MP6" has come before it.
      music.ProgressValid = digit && !music.LengthUnknown && music.TrackLength != 0;
      break;
    }
    case 'V':
      TakeProfileVersion(line);
      view.MusicTextsBuilt = 0;
      AutoPlayCheck();
      return;
    case 'F':
      TakeStatus(line);
      view.MusicTextsBuilt = 0;
      AutoPlayCheck();
      return;
    default: return;
  }
  view.MusicTextsBuilt = 0;
}

void OnReplyMS(ReplyBytes line) {
  BtState& bt = Bt();
  const int digit = ReplyDigit(line, 2);
  if (digit < 0) return;
  bt.MusicPlayState = static_cast<std::uint8_t>(digit);
  // Only a nonzero state calls off the pending automatic play; 0 leaves the decision to the timer.
  if (digit == 0 || !bt.Music.AutoPlayArmed) return;
  bt.Music.AutoPlayArmed = 0;
  // With PlayAsked set the timer runs on and still sends its "mp".
  if (!bt.PlayAsked) KillBtTimer(TIMER_AUTO_PLAY);
}

void OnAutoPlayTimer() {
  BtState& bt = Bt();
  const bool wanted = bt.MusicPlayState == 0 && bt.Status.McuBytes[MCU_SOURCE_TYPE] == SOURCE_BT_MUSIC &&
                      !bt.UserPaused && (bt.MusicLinkState & 1);
  const bool play = bt.PlayAsked || wanted;
  // The timer ends before "mp" goes: its reply, taken on the receive thread, may arm it again.
  bt.PlayAsked = 0;
  bt.Music.AutoPlayArmed = 0;
  KillBtTimer(TIMER_AUTO_PLAY);
  if (play) SendModuleCommand("mp\r\n");
}

void OnTrackQueryTimer() {
  KillBtTimer(TIMER_TRACK_QUERY);
  SendModuleCommand("mt\r\n");
}

}  // namespace bluetooth
