#pragma once
// The mirror box's side of BlueTooth's state: the HID area of the phone's screen on the display,
// the touch relay, the link give-up timers' flags, the calibration and the file being received.
// Each field is an aligned 32-bit word written whole; the threads share them without locks, except
// the upload's buffer, which its own lock guards (upload_reception.h).
#include <cstddef>
#include <cstdint>
#include <memory>

namespace bluetooth {

inline constexpr std::int32_t SCREEN_WIDTH = 800;
inline constexpr std::int32_t SCREEN_HEIGHT = 480;

struct HidRect {
  std::int32_t Left, Top, Right, Bottom;
};
inline constexpr HidRect FULL_SCREEN_AREA = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};

struct CalibPoint {
  std::int32_t X, Y;
};

struct MirrorState {
  HidRect HidArea = FULL_SCREEN_AREA;
  std::uint32_t HidAreaValid = 0;
  std::uint32_t Calibrating = 0;
  std::uint32_t TouchDownValid = 0, MoveStarted = 0;
  std::uint32_t DataGiveUpArmed = 0;      // timer 20
  std::uint32_t HidGiveUpArmed = 0;       // timer 26
  std::uint32_t HidAloneGiveUpArmed = 0;  // timer 28
  std::uint32_t MirrorStateCount = 0;     // firings of timer 29
  std::uint32_t MirrorSourceArmed = 0, MirrorSourceCount = 0;  // timer 36
};

// The image of "BT_HIDAreaData.dat": a count byte, three reserved bytes, then eight records of a
// 12-character phone address and the area's left, top, right, bottom (32-bit little-endian each),
// the most recently calibrated phone first.
inline constexpr std::size_t HID_AREA_RECORDS = 8;
inline constexpr std::size_t HID_AREA_RECORD_BYTES = 28;
inline constexpr std::size_t HID_AREA_FILE_BYTES = 4 + HID_AREA_RECORDS * HID_AREA_RECORD_BYTES;
static_assert(HID_AREA_FILE_BYTES == 228);

struct CalibrationState {
  std::uint8_t HidAreaTable[HID_AREA_FILE_BYTES] = {};
  std::uint32_t PhoneWidth = 0, PhoneHeight = 0;      // NR
  std::uint32_t MarkDistanceX = 0, MarkDistanceY = 0;  // HJR
  std::uint32_t BoxPrompt = 0;
  std::uint32_t CalibStep = 0;
  CalibPoint Points[5] = {};
  std::uint32_t CalibTick = 0;
  std::uint32_t PromptRepeatArmed = 0, PromptSendCount = 0;  // timer 37
};

struct UploadState {
  std::uint32_t UploadTotal = 0;
  std::uint32_t UploadExpectedSum = 0;
  std::unique_ptr<std::uint8_t[]> UploadBuffer;  // UploadTotal + 1 bytes while a transfer holds it
  std::uint32_t HeldTotal = 0;  // the UploadTotal the buffer was allocated for (a later UPD may change it)
  std::uint32_t UploadWritePos = 0;              // offset of the next byte in the buffer
  std::uint32_t UploadCount = 0;
  std::uint32_t UploadSum = 0;
  std::int32_t UploadPercent = -1;
  std::uint32_t SumGood = 0;  // the whole file arrived with its announced sum ("upc" sent)
  std::uint32_t FrameTimeoutArmed = 0;  // timer 38
  std::uint32_t StartTimeoutArmed = 0;  // timer 39
  std::uint32_t ConfirmTimeoutArmed = 0;  // timer 40
};

}  // namespace bluetooth
