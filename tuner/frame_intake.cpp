/*
 * Turns each received frame into StatusBlock fields, a screen choice and a repaint request, and
 * has firmware requests answered on the way. OnFrame records the ModeCode, wraps the frame in
 * FrameFields, reloads the texts if the code page changed and then branches by ModeCode.
 * FrameFields guards every field copy against the frame's length and remembers whether one was cut
 * off. OnShow prepares the state the frames build on: the configuration copy, the loaded language
 * and the cleared screen.
 */
#include "tuner/frame_intake.h"

#include <cstddef>

#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/redraw_thread_slot.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/firmware_requests.h"
#include "tuner/radio_texts.h"
#include "tuner/status_block.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"

namespace tuner {
namespace {

constexpr std::size_t BYTE_CODE_PAGE = 31;
constexpr std::uint32_t FLAG_BITS_FOLLOWED = 0x10;  // of SystemConfig+268, taken from every frame

// The fields of one frame: each is refreshed only when all its bytes lie inside the frame's
// length (byte 0 + 1); the bytes past it are an older frame's. A field cut off marks the frame
// short.
class FrameFields {
 public:
  // The length byte holds the count less one: a value of 35 means 36 bytes, so byte 35 is the last
  // that may be taken.
  explicit FrameFields(const McuStateRecord& frame) : frame_(frame), length_(std::size_t{frame.LengthMinusOne} + 1) {}

  // `last` is the index of a field's final byte. Once set, the cut mark stays for the rest of the
  // frame, so one missing field is enough to report it.
  bool Holds(std::size_t last) {
    if (last < length_) return true;
    cut_ = true;
    return false;
  }
  void Take(Byte& field, std::size_t n) {
    if (Holds(n)) field = frame_[n];
  }
  // Highest byte first: 0x26 0x52 is 9810. If the frame ends between the two bytes, the old value
  // stays whole instead of mixing with the new one.
  void TakeWord(SharedWord<std::uint16_t>& field, std::size_t high) {
    if (Holds(high + 1)) field = static_cast<std::uint16_t>(frame_[high] << 8 | frame_[high + 1]);
  }
  // `count` bytes from `first` into a field of count + 1 bytes whose last byte ends the text.
  void TakeText(Byte* field, std::size_t first, std::size_t count) {
    // All or nothing: a text that is cut off keeps its former characters and terminator.
    if (!Holds(first + count - 1)) return;
    for (std::size_t i = 0; i < count; ++i) field[i] = frame_[first + i];
    field[count] = 0;
  }
  // Like TakeText but without a terminator, so the field needs room for just `count` bytes.
  void TakeBlock(Byte* field, std::size_t first, std::size_t count) {
    if (!Holds(first + count - 1)) return;
    for (std::size_t i = 0; i < count; ++i) field[i] = frame_[first + i];
  }
  bool Short() const { return cut_; }
  std::size_t Length() const { return length_; }

 private:
  // Held by reference: the frame must outlive this object, which OnFrame keeps only for the length
  // of its own call.
  const McuStateRecord& frame_;
  std::size_t length_;
  bool cut_ = false;
};

// The common fields, ClockHour to RadioFeatureFlags.
void TakeCommon(FrameFields& in) {
  StatusBlock& status = Status();
  in.Take(status.ClockHour, 7);
  in.Take(status.ClockMinute, 8);
  in.Take(status.VolumeByte, 9);
  in.Take(status.IndicatorFlags[0], 10);
  in.Take(status.IndicatorFlags[1], 11);
  in.Take(status.SourceBannerCode, 22);
  in.Take(status.ChannelIndicator, 27);
  in.Take(status.OverlayFlags, 30);
  in.Take(status.OverlayMode, 32);
  in.Take(status.RadioFeatureFlags, 35);
}

void TakeRadio(FrameFields& in) {
  StatusBlock& status = Status();
  in.Take(status.RadioRegion, 21);
  in.Take(status.MediaFlags, 28);
  in.Take(status.DrawerFlags, 29);
  in.Take(status.RadioMode, 64);
  in.Take(status.RadioIndicators, 65);
  in.Take(status.RadioBand, 66);
  in.TakeWord(status.RadioFrequency, 67);
  in.Take(status.RadioPreset, 69);
  in.Take(status.PtyCode, 71);
  in.TakeText(status.PsName, 72, PS_NAME_BYTES);
  for (std::size_t i = 0; i < PRESET_FREQUENCY_COUNT; ++i) in.TakeWord(status.PresetFrequencies[i], 80 + 2 * i);
  in.Take(status.RadioOptionByte, 117);
  // Entries 0 to 11 only; TakeBand3Names fills 12 to 17 from a frame of its own.
  for (std::size_t i = 0; i < 12; ++i) in.TakeText(status.PresetNames[i], 125 + PRESET_NAME_BYTES * i, PRESET_NAME_BYTES);
}

void TakeBand3Names(FrameFields& in) {
  StatusBlock& status = Status();
  in.Take(status.RadioRegion, 21);
  in.Take(status.MediaFlags, 28);
  in.Take(status.DrawerFlags, 29);
  for (std::size_t i = 0; i < 6; ++i) {
    in.TakeText(status.PresetNames[12 + i], 65 + PRESET_NAME_BYTES * i, PRESET_NAME_BYTES);
  }
}

// MediaState from 0x30 and 0x31; bytes [17] and [19] only from 0x31.
void TakeMediaState(FrameFields& in, bool browserFrame) {
  Byte* state = Status().MediaState;
  // Frame bytes 64 to 77 become entries 0 to 13. Bytes 78 and 79 are passed over, which is why
  // entry 14 comes from byte 80.
  for (std::size_t i = 0; i <= 13; ++i) in.Take(state[i], 64 + i);
  in.Take(state[14], 80);
  in.Take(state[15], 81);
  in.Take(state[16], 82);
  in.Take(state[18], 84);
  // Asking for byte 100 in a 0x30 frame would mark it short if it ended earlier. Entries 17 and 19
  // keep what the last 0x31 frame gave them.
  if (browserFrame) {
    in.Take(state[17], 83);
    in.Take(state[19], 100);
  }
}

void ReloadTextsForCodePage(const McuStateRecord& frame) {
  // Tested directly and not through FrameFields, so that a frame too short to carry a code page,
  // such as a brief firmware request, is not reported as cut off for it.
  if (frame.LengthMinusOne < BYTE_CODE_PAGE) return;  // not in this frame: nothing changed
  const std::uint8_t codePage = frame[BYTE_CODE_PAGE];
  // Most of the cost is in loading the texts, so a repeated code page must end here; otherwise
  // each frame would load them again.
  if (codePage == Status().CodePageIndex) return;
  Status().CodePageIndex = codePage;
  const std::uint32_t language = Started().ConfigCopy.LanguageIndex;
  LoadRadioTexts(language, TextTable());
  // Noted so that the next OnShow with the same language does not load the texts a second time.
  Started().LoadedLanguage = language;
}

// Only raises the flag; the painting itself is left to the redraw thread.
void Paint() { Screens().RedrawFlag = 1; }

// The fields and the screen of each ModeCode.
void TakeByModeCode(const McuStateRecord& frame, FrameFields& in) {
  StatusBlock& status = Status();
  switch (frame.ModeCode) {
    case 0x12:
      TakeCommon(in);
      in.Take(status.MediaSource, 25);
      in.Take(status.MediaStatusKind, 36);
      in.Take(status.MediaStatusCode, 64);
      SetScreen(SCREEN_MEDIA_STATUS, 0);
      Paint();
      break;
    case 0x1A:
    case 0x5A:
      TakeCommon(in);
      in.Take(status.MediaSource, 25);
      in.Take(status.MediaFlags, 28);
      SetScreen(SCREEN_SETTINGS, 0);
      Paint();
      break;
    case 0x20: {
      TakeCommon(in);
      TakeRadio(in);
      SetScreen(SCREEN_RADIO, 0);
      Paint();
      ScreenState& screens = Screens();
      // One step per 0x20 frame: the first takes 2 to 3, the next takes 3 to 0. Two separate tests
      // would run through both steps in a single frame.
      if (screens.TuneState == 2) {
        screens.TuneState = 3;
      } else if (screens.TuneState == 3) {
        screens.TuneState = 0;
      }
      break;
    }
    case 0x21:
      in.Take(status.SourceBannerCode, 22);
      in.Take(status.ChannelIndicator, 27);
      in.Take(status.RadioFeatureFlags, 35);
      SetScreen(SCREEN_WAVE, 0);  // the wave animation repaints by AnimationFlag
      break;
    case 0x22:
      TakeCommon(in);
      TakeBand3Names(in);
      break;  // no screen change and no paint: the names show at the next radio paint
    case 0x30:
      TakeCommon(in);
      in.Take(status.MediaFlags, 28);
      TakeMediaState(in, false);
      SetScreen(SCREEN_NOW_PLAYING, 0);
      Paint();
      break;
    case 0x31:
      TakeCommon(in);
      in.Take(status.MediaSource, 25);
      TakeMediaState(in, true);
      // While ReturnToPlaying is set, a 0x31 frame updates the fields but leads to the now-playing
      // screen and not to the browser.
      SetScreen(Screens().ReturnToPlaying ? SCREEN_NOW_PLAYING : SCREEN_BROWSER, 0);
      Paint();
      break;
    case 0xA0:
      SetScreen(SCREEN_UPGRADE_PROGRESS, 0);
      SendMcuFirmwareBlock();
      Paint();
      break;
    case 0xA1:
      // Must come before the send, which reads the block number back from the StatusBlock.
      in.TakeWord(status.McuBlockRequest, 2);
      SendMcuFirmwareBlock();
      SetScreen(SCREEN_UPGRADE_PROGRESS, 0);
      Paint();
      break;
    case 0xA2:
      SetScreen(SCREEN_UPGRADE_PROGRESS, 0);
      Paint();
      break;
    case 0xA5:
      // Four position bytes and the chunk length, stored before the shared code below sends the
      // chunk. 0xA4 asks only for the length and so enters after this step.
      in.TakeBlock(status.BtChunkRequest, 2, 5);
      [[fallthrough]];
    case 0xA4:
      SetScreen(SCREEN_UPGRADE_PROGRESS, 0);
      SendBtFirmwareChunk();
      Paint();
      break;
    case 0xA6:
      in.Take(status.UpgradeProgress, 2);
      SetScreen(SCREEN_UPGRADE_PROGRESS, 0);
      Paint();
      break;
    case 0xFB:
      in.TakeBlock(status.DiagnosticTexts, DIAGNOSTIC_FIRST_BYTE, DIAGNOSTIC_TEXT_BYTES);
      SetScreen(SCREEN_DIAGNOSTICS, 0);
      Paint();
      break;
    case 0xFD:
      SetScreen(SCREEN_UPGRADE_MENU, 0);
      Paint();
      break;
    default:
      break;  // 0x23, 0x32..0x34, 0x42, 0x70 ...: the screen stays
  }
}

std::u16string Hex(std::uint8_t value) {
  constexpr char16_t digits[] = u"0123456789ABCDEF";
  // Always two digits: 0x0A becomes "0A".
  return {digits[value >> 4], digits[value & 0x0F]};
}

}  // namespace

void OnShow(const SystemConfig& config) {
  StartState& start = Started();
  // Copied first because a later change of code page takes its language from this copy.
  start.ConfigCopy = config;
  ScreenState& screens = Screens();
  screens.CurrentScreen = SCREEN_NONE;
  // The language is compared with the one last loaded, whether that load came from a show or from
  // a change of code page.
  if (config.LanguageIndex != start.LoadedLanguage) {
    LoadRadioTexts(config.LanguageIndex, TextTable());
    start.LoadedLanguage = config.LanguageIndex;
  }
  RedrawSlot().PaintPassCount = 0;
  screens.FirstPaintDone = 1;
  screens.RadioFadeDone = 0;
  screens.ReturnToPlaying = 0;
  screens.PaintedScreen = 0;
  DD_ReleaseAllTexture();
}

void OnHide() { Screens().PaintedScreen = 0; }

void OnFrame(const McuStateRecord& frame) {
  StartState& start = Started();
  // Without a mapped block the flag word stays as it was.
  if (const CommMapFile* map = CommLink().CommMap) {
    const std::uint32_t published = map->PublishedConfig.FlagWord;
    // Replaces the followed bit and keeps the others: a copy of 0x13 with a published word of 0x20
    // becomes 0x03.
    start.ConfigCopy.FlagWord = (start.ConfigCopy.FlagWord & ~FLAG_BITS_FOLLOWED) | (published & FLAG_BITS_FOLLOWED);
  }
  // Byte 0 is then the whole frame, and what stands in the ModeCode's place belongs to an older
  // frame.
  if (frame.LengthMinusOne == 0) {
    DebugOut(u"[Tuner] ReceiveFrameThread: a frame of 1 byte has no ModeCode and is skipped\r\n");
    return;
  }
  // Set before the branch below, since the firmware senders read the ModeCode from here to choose
  // their reply.
  Screens().CurrentModeCode = frame.ModeCode;
  FrameFields in(frame);
  ReloadTextsForCodePage(frame);
  // Ends the return to the now-playing screen as soon as a frame of another kind arrives; it must
  // happen before the screen is chosen.
  if (frame.ModeCode != 0x31) Screens().ReturnToPlaying = 0;
  TakeByModeCode(frame, in);
  // Meaningful only after the branch, when every field of this ModeCode has been tried.
  if (in.Short()) {
    DebugOut(u"[Tuner] ReceiveFrameThread: frame 0x" + Hex(frame.ModeCode) + u" of " +
             DebugNumber(static_cast<long long>(in.Length())) +
             u" bytes is short; the fields past its end keep their values\r\n");
  }
}

}  // namespace tuner
