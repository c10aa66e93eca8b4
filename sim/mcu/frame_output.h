#pragma once
// Where the microcontroller's frames land: the McuStateRecord at "CommMapFile"+0, and the frame
// event whose handle lies in the boot argument area at offset 100.
#include <string>

#include "platform/kernel/handle.h"
#include "platform/kernel/unique_handle.h"
#include "sim/mcu/frame_record.h"

namespace sim::mcu {

inline constexpr std::u16string_view kCommMapFileName = u"CommMapFile";
inline constexpr std::uint64_t kCommMapFileBytes = 4096;

class FrameOutput {
 public:
  FrameOutput() = default;
  ~FrameOutput();
  FrameOutput(const FrameOutput&) = delete;
  FrameOutput& operator=(const FrameOutput&) = delete;

  // Creates "CommMapFile" or opens the one there, and finds the frame event (making it when the
  // unit's boot has not: a test unit). False with `problem` told.
  bool Open(std::string* problem);

  // Writes the record at +0 and zeros the rest of its 256 bytes, so that no byte of an earlier,
  // longer frame is read as part of this one. Sets no event.
  void Write(const Record& record);

  // Writes the record and sets the frame event: a new frame.
  void Deliver(const Record& record);

  kernel::Handle frameEvent() const { return frameEvent_; }

 private:
  kernel::UniqueHandle section_;
  std::uint8_t* view_ = nullptr;
  kernel::Handle frameEvent_ = kernel::kNoHandle;
};

}  // namespace sim::mcu
