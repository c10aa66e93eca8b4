#pragma once
// Tuner's StatusBlock: its own copy of the frame fields its screens use, written only by the
// receive thread (frame_intake.cpp) and read by the renderers and the touch routines without a
// lock. Each field keeps its last value until a frame of a ModeCode that carries it comes; nothing
// is cleared on a change of ModeCode. The comments give the frame bytes (byte n of the
// McuStateRecord) and the ModeCodes that carry each field.

#include <cstddef>
#include <cstdint>

#include "framework/shared_word.h"

namespace tuner {

using Byte = SharedWord<std::uint8_t>;

inline constexpr std::size_t PS_NAME_BYTES = 8;
inline constexpr std::size_t PRESET_NAME_BYTES = 8;
inline constexpr std::size_t PRESET_NAME_COUNT = 18;       // 0..11 from 0x20, 12..17 from 0x22
inline constexpr std::size_t PRESET_FREQUENCY_COUNT = 18;  // three rows of six
inline constexpr std::size_t MEDIA_STATE_BYTES = 20;
inline constexpr std::size_t DIAGNOSTIC_FIRST_BYTE = 4;    // frame bytes 4..243 of 0xFB
inline constexpr std::size_t DIAGNOSTIC_LAST_BYTE = 243;
inline constexpr std::size_t DIAGNOSTIC_TEXT_BYTES = DIAGNOSTIC_LAST_BYTE - DIAGNOSTIC_FIRST_BYTE + 1;

// Bits of VolumeByte.
inline constexpr std::uint8_t VOLUME_LEVEL_MASK = 0x3F;
inline constexpr std::uint8_t VOLUME_POPUP = 0x40;
inline constexpr std::uint8_t VOLUME_MUTED = 0x80;

struct StatusBlock {
  // Firmware transfers.
  Byte BtChunkRequest[5];              // 0xA5: bytes 2..5 the position (frame order), byte 6 its length
  Byte UpgradeProgress;                // 0xA6: byte 2, percent; 255 failed
  SharedWord<std::uint16_t> McuBlockRequest;  // 0xA1: bytes 2..3, high byte first; 1-based block

  // Media sources.
  Byte MediaStatusCode;             // 0x12: byte 64, the message of the media status screen
  Byte MediaState[MEDIA_STATE_BYTES];  // 0x30, 0x31: 64..77 → [0..13], 80 [14], 81 [15], 82 [16], 84 [18];
                                       // 0x31 only: 83 [17], 100 [19]. [8] the popup code
  Byte MediaSource;                 // 25 of 0x12, 0x1A, 0x31
  Byte MediaFlags;                  // 28 of 0x1A, 0x20, 0x22, 0x30: the now-playing flags
  Byte MediaStatusKind;             // 36 of 0x12

  // The fields every screen shares ("common": 0x12, 0x1A, 0x20, 0x22, 0x30, 0x31 unless noted).
  Byte ClockHour;             // 7: bits 0..4 hour, 0x20 afternoon, 0x40 24-hour display
  Byte ClockMinute;           // 8
  Byte VolumeByte;            // 9: VOLUME_*
  Byte IndicatorFlags[2];     // 10, 11
  Byte SourceBannerCode;      // 22, also of 0x21; 255 none
  Byte ChannelIndicator;      // 27, also of 0x21: bit 4 shown, bits 0..3 the number
  Byte DrawerFlags;           // 29 of 0x20, 0x22
  Byte OverlayFlags;          // 30
  Byte CodePageIndex;         // 31 of every frame: the code page of the tag texts
  Byte OverlayMode;           // 32
  Byte RadioFeatureFlags;     // 35, also of 0x21: bits 0 and 4 enable radio buttons

  // The radio (0x20 unless noted).
  Byte RadioMode;             // 64: 7 the PTY list
  Byte RadioRegion;           // 21 of 0x20 and 0x22
  Byte RadioIndicators;       // 65
  Byte RadioBand;             // 66: 1..3 FM1..FM3, 4..5 AM1..AM2
  SharedWord<std::uint16_t> RadioFrequency;  // 67..68 high byte first: FM in 10 kHz, AM in kHz
  Byte RadioPreset;           // 69: 1..6, 0 none
  Byte PtyCode;               // 71
  Byte PsName[PS_NAME_BYTES + 1];  // 72..79 and a terminating zero
  SharedWord<std::uint16_t> PresetFrequencies[PRESET_FREQUENCY_COUNT];  // 80..115, high byte first:
                                   // bands 1 and 4, bands 2 and 5, band 3
  Byte PresetNames[PRESET_NAME_COUNT][PRESET_NAME_BYTES + 1];  // 0x20: name i (0..11) from 125 + 8i;
                                   // 0x22: name 12 + i (0..5) from 65 + 8i; each with its terminator
  Byte RadioOptionByte;       // 117

  // The diagnostic page (0xFB): frame bytes 4..243 as they came.
  Byte DiagnosticTexts[DIAGNOSTIC_TEXT_BYTES];
};

StatusBlock& Status();

}  // namespace tuner
