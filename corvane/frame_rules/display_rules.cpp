#include "corvane/frame_rules/display_rules.h"

#include <algorithm>

#include "corvane/app_commands.h"
#include "corvane/display_escape.h"
#include "corvane/frame_rules/mcu_record.h"
#include "corvane/launcher_devices.h"
#include "corvane/launcher_shared.h"
#include "platform/pixbase/display_driver.h"
#include "platform/win/platform_calls.h"

namespace {

constexpr ModeCode MODE_MEDIA = 0x12;
constexpr ModeCode MODE_VIDEO_CHANNEL = 0xE1;
constexpr ModeCode MODE_VIDEO_BY_SOURCE = 0xE4;
constexpr std::uint8_t MEDIA_PARAMETER_VIDEO = 0x14;
constexpr std::uint8_t MEDIA_PARAMETER_LIMIT = 4;    // parameters that restart the transfer
constexpr std::uint8_t MEDIA_PARAMETER_REARM = 3;
constexpr std::uint8_t SOURCE_TYPE_VIDEO_1 = 4;
constexpr std::uint8_t SOURCE_TYPE_VIDEO_2 = 5;
constexpr std::uint8_t LCD_BIT_OFF = 0x08;            // clear to set: LCD video off
constexpr std::uint8_t LCD_BIT_ON = 0x10;             // clear to set: LCD video on
constexpr std::uint32_t SPI_RESTARTED = 1;

bool SkipsDisplayRules(ModeCode code) {
  return (code >= 0xA0 && code <= 0xAF) || code == 0x13 || code == 0x16 || code == 0x17 || code == 0xE4;
}

// BlueTooth's screens 0x51, 0x53 and 0x54 carry the LCD and level bytes at 7 and 8.
bool CarriesBtDisplayBytes(ModeCode code) { return code == 0x51 || code == 0x53 || code == 0x54; }

void StoreDisplayLevel(std::uint32_t level) {
  Launcher().MasterConfig.DisplayLevel = level;
  DisplayEscape(win::kEscapeDisplayLevel, level);
}

// The nibble is compared before it is limited, so a nibble above 3 repeats the escape with 3.
void ApplyLevelNibble(std::uint8_t levelByte) {
  LauncherState& state = Launcher().State;
  const std::uint32_t nibble = levelByte & 0x0F;
  if (nibble == Launcher().MasterConfig.DisplayLevel && state.FirstFrame == 0) return;
  state.FirstFrame = 0;
  StoreDisplayLevel(std::min<std::uint32_t>(nibble, DISPLAY_LEVEL_MAX));
}

// The media code: the receive transfer restarted when it is not running or its parameter changed,
// then a video source's 0x14 turns into a video request or a video screen.
ModeCode ApplyMediaRule() {
  LauncherState& state = Launcher().State;
  const std::uint8_t parameter = FrameByte(MCU_BYTE_MODE_PARAMETER);
  if ((state.SpiBits & SPI_RESTARTED) == 0 || (state.MediaParameter != parameter && parameter < MEDIA_PARAMETER_LIMIT)) {
    state.SpiBits = state.SpiBits | SPI_RESTARTED;
    SpiSdmaRx();
    state.MediaParameter = parameter;
  }
  const std::uint8_t sourceType = FrameByte(MCU_BYTE_SOURCE_TYPE);
  if ((sourceType != SOURCE_TYPE_VIDEO_1 && sourceType != SOURCE_TYPE_VIDEO_2) || parameter != MEDIA_PARAMETER_VIDEO) {
    return MODE_MEDIA;
  }
  if (state.VideoRequestsEnabled != 0) {
    SendAvVideoRequest();
    return MODE_MEDIA;
  }
  const std::uint8_t videoSelect = FrameByte(MCU_BYTE_VIDEO_SELECT);
  if ((videoSelect & 0xC0) != 0) {
    SetFrameByte(MCU_BYTE_REWRITE_PARAMETER, videoSelect);
    SetFrameByte(1, MODE_VIDEO_BY_SOURCE);
    return MODE_VIDEO_BY_SOURCE;
  }
  SetFrameByte(1, MODE_VIDEO_CHANNEL);
  SetFrameByte(MCU_BYTE_MODE_PARAMETER, sourceType == SOURCE_TYPE_VIDEO_1 ? 1 : 2);
  return MODE_VIDEO_CHANNEL;
}

void ApplyLcdBits(std::uint8_t lcdByte) {
  LauncherState& state = Launcher().State;
  const std::uint32_t seen = state.LcdBits;
  if ((lcdByte & LCD_BIT_OFF) && !(seen & LCD_BIT_OFF)) LcdVidOnOff(0);
  if ((lcdByte & LCD_BIT_ON) && !(seen & LCD_BIT_ON)) LcdVidOnOff(1);
  state.LcdBits = lcdByte & (LCD_BIT_OFF | LCD_BIT_ON);
}

}  // namespace

ModeCode ApplyDisplayAndMediaRules(ModeCode code) {
  if (SkipsDisplayRules(code)) return code;
  const bool btBytes = CarriesBtDisplayBytes(code);
  const std::uint8_t lcdByte = FrameByte(btBytes ? MCU_BYTE_LCD_BITS_BT : MCU_BYTE_LCD_BITS);
  ApplyLevelNibble(FrameByte(btBytes ? MCU_BYTE_LEVEL_BT : MCU_BYTE_LEVEL));
  if (code == MODE_MEDIA) code = ApplyMediaRule();
  LauncherState& state = Launcher().State;
  if ((FrameByte(MCU_BYTE_SPI_REARM) & 0x04) && state.MediaParameter == MEDIA_PARAMETER_REARM) {
    state.SpiBits = state.SpiBits & ~SPI_RESTARTED;
  }
  if (code != 0x16 && code != 0x17 && code != 0x51) ApplyLcdBits(lcdByte);
  return code;
}

void ApplyDisplayLevelCode() {
  const std::uint32_t level = FrameByte(MCU_BYTE_MODE_PARAMETER);
  StoreDisplayLevel(std::clamp<std::uint32_t>(level, 1, DISPLAY_LEVEL_MAX));
}
