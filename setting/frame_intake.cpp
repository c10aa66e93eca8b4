/*
 * Turns received frames into what the screens show. OnFrame pairs a frame with its length in a
 * Taken, and TakeModeCode picks the row for its ModeCode, which copies frame bytes into the
 * StatusBlock or the per-screen data and names a screen for SetScreen. These copies ask Taken::Has
 * about a byte first, so one comparison after the switch can report a short frame. OnShow and
 * OnHide reset the ScreenState that the frames and the painters share, so that the next frame
 * starts a screen afresh.
 */
#include "setting/frame_intake.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "framework/comm_link.h"
#include "framework/control_block.h"
#include "framework/debug_out.h"
#include "framework/language_text.h"
#include "setting/setting_state.h"
#include "setting/text_table.h"

namespace setting {
namespace {

// The StatusBlock fields by the frame byte they come from.
struct StatusField {
  // Null marks a bit without a field; RefreshFields skips such a row.
  SharedWord<std::uint8_t> StatusBlock::*field;
  std::uint8_t frameByte;
};

// Each bit number is an index into FIELDS, so the two must change together. Bits 4 and 15 have no
// name here and a null row there. Bit order is not frame order: SECOND is bit 8 but reads frame
// byte 13.
enum FieldBit : std::uint32_t {
  YEAR_HIGH = 1u << 0,
  YEAR_LOW = 1u << 1,
  MONTH = 1u << 2,
  DAY = 1u << 3,
  HOUR = 1u << 5,
  MINUTE = 1u << 6,
  OVERLAY = 1u << 7,
  SECOND = 1u << 8,
  FLAGS10 = 1u << 9,
  FLAGS11 = 1u << 10,
  EQ_TYPE = 1u << 11,
  REGION = 1u << 12,
  ACTIVE_SOURCE = 1u << 13,
  INDICATOR = 1u << 14,
  FLAGS26 = 1u << 16,
  FLAGS30 = 1u << 17,
  BYTE32 = 1u << 18,
  BYTE33 = 1u << 19,
  BYTE34 = 1u << 20,
  FEATURE = 1u << 21,
};

// Bit n of a row's field set is field n of the StatusBlock.
constexpr StatusField FIELDS[22] = {
    {&StatusBlock::YearHigh, 2},      {&StatusBlock::YearLow, 3},       {&StatusBlock::Month, 4},
    {&StatusBlock::Day, 5},           {nullptr, 0},                     {&StatusBlock::HourByte, 7},
    {&StatusBlock::Minute, 8},        {&StatusBlock::OverlayByte, 9},   {&StatusBlock::Second, 13},
    {&StatusBlock::Flags10, 10},      {&StatusBlock::Flags11, 11},      {&StatusBlock::EqType, 12},
    {&StatusBlock::RegionCode, 21},   {&StatusBlock::ActiveSource, 25}, {&StatusBlock::IndicatorByte, 27},
    {nullptr, 0},                     {&StatusBlock::Flags26, 26},      {&StatusBlock::Flags30, 30},
    {&StatusBlock::Byte32, 32},       {&StatusBlock::Byte33, 33},       {&StatusBlock::Byte34, 34},
    {&StatusBlock::FeatureByte, 35},
};

// Leaves out EQ_TYPE and FLAGS26; the rows that want them add them, and some rows take other
// fields away.
constexpr std::uint32_t COMMON = YEAR_HIGH | YEAR_LOW | MONTH | DAY | HOUR | MINUTE | OVERLAY | SECOND | FLAGS10 |
                                 FLAGS11 | REGION | ACTIVE_SOURCE | INDICATOR | FLAGS30 | BYTE32 | BYTE33 | BYTE34 |
                                 FEATURE;

// A frame being taken: its bytes and how many of them are the frame's.
struct Taken {
  const McuStateRecord& frame;
  std::size_t length;  // byte 0 + 1
  std::size_t needed = 0;  // the highest byte this ModeCode reads, plus one

  // Raises `needed` even when the answer is no, which is how a short frame is noticed later.
  // Asking for byte 35 of a 30-byte frame returns false and leaves `needed` at 36 or more.
  bool Has(std::size_t byte) {
    if (byte + 1 > needed) needed = byte + 1;
    return byte < length;
  }
  // count bytes of the frame from `first` into `to` from `at`, those inside the frame.
  template <std::size_t N>
  void Copy(SharedBytes<N>& to, std::size_t at, std::size_t first, std::size_t count) {
    // The `at + i < N` bound stops the write at the end of the target; bytes cut off there are not
    // counted in `needed`.
    for (std::size_t i = 0; i < count && at + i < N; ++i) {
      if (Has(first + i)) to[at + i] = frame[first + i];
    }
  }
};

void RefreshFields(Taken& taken, std::uint32_t fields) {
  StatusBlock& status = Status();
  for (std::size_t n = 0; n < std::size(FIELDS); ++n) {
    if (!(fields & (1u << n)) || FIELDS[n].field == nullptr) continue;
    if (taken.Has(FIELDS[n].frameByte)) (status.*FIELDS[n].field) = taken.frame[FIELDS[n].frameByte];
  }
}

void CopyVersionTexts(Taken& taken, std::size_t first) {
  // The three texts lie back to back in the frame, so only the first one's byte differs between
  // ModeCodes.
  for (std::size_t k = 0; k < 3; ++k) taken.Copy(Data().VersionTexts[k], 0, first + k * VERSION_TEXT_BYTES, VERSION_TEXT_BYTES);
}

void FillAllCache(std::uint8_t value) {
  for (SharedWord<std::uint8_t>& byte : Screens().DrawnValueCache) byte = value;
}

// Reads Flags30 from the StatusBlock, so call it after RefreshFields. If the frame ends before
// byte 30, the value from an earlier frame decides.
std::uint32_t SoundPage() { return (Status().Flags30 & FLAGS30_DELAY_PAGE) ? SCREEN_SOUND_DELAY : SCREEN_SOUND_POSITION; }

// Refreshes what the frame's ModeCode calls for and sets its screen; false for a ModeCode without
// a row (it refreshes nothing and keeps the screen).
bool TakeModeCode(Taken& taken) {
  ScreenData& data = Data();
  ScreenState& s = Screens();
  switch (taken.frame.ModeCode) {
    case 0x10:
      RefreshFields(taken, (COMMON & ~REGION) | FLAGS26);
      SetScreen(SCREEN_MAIN_MENU);
      s.LevelPageRequest = 0;
      // Without a mapped CommMap the previous ConfigCopy stays in use.
      if (CommMapFile* map = CommLink().CommMap) CopyPublishedConfig(*map, s.ConfigCopy, SYSTEM_CONFIG_BYTES);
      return true;
    case 0x16:
      CopyVersionTexts(taken, 64);
      SetScreen(SCREEN_VERSION_INFO);
      return true;
    case 0x18:
      RefreshFields(taken, COMMON);
      SetScreen(SCREEN_LANGUAGE);
      return true;
    case 0x60:
      RefreshFields(taken, COMMON | FLAGS26);
      // Packs scattered bytes together: 64 goes to 0, 67 to 1, and 194 and 195 to 2 and 3.
      taken.Copy(data.GeneralData, 0, 64, 1);
      taken.Copy(data.GeneralData, 1, 67, 1);
      taken.Copy(data.GeneralData, 2, 194, 2);
      CopyVersionTexts(taken, 134);
      // One ModeCode serves two screens; LevelPageRequest tells them apart, and OnFrame keeps it
      // only across 0x60 frames.
      SetScreen(s.LevelPageRequest ? SCREEN_LEVEL : SCREEN_GENERAL);
      return true;
    case 0x62:
      RefreshFields(taken, (COMMON & ~(FLAGS10 | FLAGS11 | REGION)) | EQ_TYPE);
      taken.Copy(data.EqData, 0, 64, 6);
      taken.Copy(data.EqData, 6, 75, 11);
      SetScreen(SCREEN_EQ);
      return true;
    case 0x63:
      RefreshFields(taken, COMMON);
      SetScreen(SCREEN_CARD_PROGRAMS);
      return true;
    case 0x64: {
      RefreshFields(taken, COMMON);
      taken.Copy(data.SoundData, 0, 64, 6);
      // Entries 6 to 11 belong to this ModeCode; 0x66 writes its second group to 12 to 17, so
      // neither overwrites the other's.
      taken.Copy(data.SoundData, 6, 74, 6);
      SetScreen(SoundPage());
      if (Status().Flags30 & FLAGS30_DELAY_PAGE) {
        // On the delay page 0x64 leaves the variant at 1 and 0x66 leaves it at 0; on the position
        // page it is the reverse. A switch of ModeCode on the delay page, or a move there from the
        // position page under the same ModeCode, therefore refills the cache once, and repeated
        // frames do not.
        if (s.SoundPageVariant == 0) {
          FillAllCache(DRAWN_VALUE_REBUILD);
          // Must follow the fill, which would overwrite it.
          s.DrawnValueCache[6] = MARK_BYTE_SIX;
        }
        s.SoundPageVariant = 1;
      } else {
        s.SoundPageVariant = 0;
      }
      return true;
    }
    case 0x65:
      RefreshFields(taken, COMMON);
      taken.Copy(data.SoundChoiceData, 0, 64, 2);
      SetScreen(SCREEN_SUBWOOFER);
      return true;
    case 0x66:
      RefreshFields(taken, COMMON);
      taken.Copy(data.SoundData, 0, 64, 6);
      taken.Copy(data.SoundData, 12, 74, 6);
      SetScreen(SoundPage());
      if (Status().Flags30 & FLAGS30_DELAY_PAGE) {
        if (s.SoundPageVariant == 1) FillAllCache(DRAWN_VALUE_REBUILD);
        s.SoundPageVariant = 0;
      } else {
        s.SoundPageVariant = 1;
      }
      return true;
    case 0x67:
      RefreshFields(taken, COMMON);
      taken.Copy(data.SoundChoiceData, 0, 64, 1);
      SetScreen(SCREEN_SOUND_CHOICE);
      return true;
    case 0x68:
      RefreshFields(taken, COMMON);
      taken.Copy(data.MarkedKeysData, 0, 64, 13);
      taken.Copy(data.MarkedKeysData, 13, 84, 3);
      SetScreen(SCREEN_MARKED_KEYS);
      return true;
    case 0x69:
      RefreshFields(taken, COMMON | FLAGS26);
      SetScreen(SCREEN_OPTION_LIST);
      return true;
    case 0xFA:
      RefreshFields(taken, (COMMON & ~FLAGS30) | FLAGS26);
      taken.Copy(data.HiddenData, 0, 64, 7);
      taken.Copy(data.HiddenData, 7, 74, 1);
      SetScreen(SCREEN_HIDDEN);
      return true;
    default:
      return false;
  }
}

}  // namespace

void SetScreen(std::uint32_t screen) {
  ScreenState& s = Screens();
  // A repeated screen keeps its panel state; OnFrame asks for the repaint itself.
  if (s.CurrentScreen == screen) return;
  s.CurrentScreen = screen;
  s.RedrawFlag = 1;
  s.HomePanelState = 0;
}

void OnShow(const SystemConfig& config) {
  ScreenState& s = Screens();
  s.ConfigCopy = config;
  // The texts are reloaded only when the language differs from the last one loaded.
  if (config.LanguageIndex != s.LastLanguage) {
    LoadLanguageText(static_cast<int>(config.LanguageIndex), TextTable());
    s.LastLanguage = config.LanguageIndex;
  }
  // With no current screen, the first frame counts as a change in SetScreen even if it names the
  // screen shown before.
  s.CurrentScreen = SCREEN_NONE;
  s.HomePanelState = 0;
  s.LastDrawnScreen = 0;
  s.FirstPaintDone = 0;
  s.LevelPageRequest = 0;
}

void OnHide() {
  ScreenState& s = Screens();
  s.LastDrawnScreen = 0;
  s.LevelPageRequest = 0;
}

void OnFrame(const McuStateRecord& frame) {
  ScreenState& s = Screens();
  s.CurrentModeCode = frame.ModeCode;
  // Has to come before TakeModeCode, which reads the request for 0x60.
  if (frame.ModeCode != 0x60) s.LevelPageRequest = 0;
  Taken taken{frame, std::size_t{frame.LengthMinusOne} + 1};
  // An unknown ModeCode is still recorded in CurrentModeCode, but asks for no paint.
  if (!TakeModeCode(taken)) return;
  s.RedrawFlag = 1;
  if (taken.needed > taken.length) {
    char code[8];
    std::snprintf(code, sizeof code, "0x%02X", frame.ModeCode);
    // A byte-sized ModeCode prints as exactly four characters, such as 0x64, hence code + 4.
    DebugOut(u"[Setting] ReceiveFrameThread --frame of ModeCode " + std::u16string(code, code + 4) + u" has " +
             DebugNumber(static_cast<long long>(taken.length)) + u" bytes, " +
             DebugNumber(static_cast<long long>(taken.needed)) + u" expected\r\n");
  }
}

}  // namespace setting
