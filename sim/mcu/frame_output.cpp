#include "sim/mcu/frame_output.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/kernel/bsp_args.h"
#include "platform/kernel/error.h"
#include "platform/kernel/frame_counter.h"
#include "platform/kernel/section.h"

namespace sim::mcu {

FrameOutput::~FrameOutput() {
  if (view_) kernel::UnmapSection(view_);
}

bool FrameOutput::Open(std::string* problem) {
  if (view_) kernel::UnmapSection(std::exchange(view_, nullptr));
  section_.reset(kernel::CreateSection(kCommMapFileName, kCommMapFileBytes));
  if (!section_) {
    *problem = "cannot create CommMapFile: error " + std::to_string(kernel::LastError());
    return false;
  }
  if (kernel::SectionSize(section_.get()) < kMaxRecordBytes) {
    *problem = "CommMapFile is too small for the McuStateRecord";
    return false;
  }
  view_ = static_cast<std::uint8_t*>(kernel::MapSection(section_.get()));
  if (!view_) {
    *problem = "cannot map CommMapFile: error " + std::to_string(kernel::LastError());
    return false;
  }
  frameEvent_ = kernel::BspFrameEvent();
  if (frameEvent_ == kernel::kNoHandle) {
    *problem = "no frame event in the boot argument area: error " + std::to_string(kernel::LastError());
    return false;
  }
  return true;
}

void FrameOutput::Write(const Record& record) {
  const std::size_t length = std::min(record.size(), kMaxRecordBytes);
  std::memcpy(view_, record.data(), length);
  std::memset(view_ + length, 0, kMaxRecordBytes - length);
}

void FrameOutput::Deliver(const Record& record) {
  Write(record);
  // The event for the launcher and the counter for the readers that leave the event to it, in one
  // change, so both are woken by one round of wakes.
  kernel::SignalFrame(frameEvent_);
}

}  // namespace sim::mcu
