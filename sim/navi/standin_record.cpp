#include "sim/navi/standin_record.h"


#include "platform/kernel/event.h"
#include "platform/kernel/section.h"
#include "platform/kernel/wait.h"
#include "sim/navi/standin_names.h"

namespace sim::navi {

static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "the record is shared between processes");

RecordView::RecordView()
    : section_(kernel::CreateSection(kRecordName, sizeof(StandInRecord))),
      changed_(kernel::CreateEvent(kRecordChangedName, kernel::ResetMode::Auto, false)) {
  if (!section_ || !changed_ || kernel::SectionSize(section_.get()) < sizeof(StandInRecord)) return;
  // A new section is zero-filled, which is a valid record of lock-free atomics.
  record_ = static_cast<StandInRecord*>(kernel::MapSection(section_.get()));
}

RecordView::~RecordView() {
  if (record_) kernel::UnmapSection(record_);
}

void RecordView::Restart(std::uint32_t processId) {
  StandInRecord& r = *record_;
  r.ready = 0;
  r.window = 0;
  r.hung = 0;
  r.memoryHeld = 0;
  for (auto& count : r.counts) count = 0;
  r.processId = processId;
  r.magic = kRecordMagic;
  Changed();
}

void RecordView::Changed() { kernel::SetEvent(changed_.get()); }

void RecordView::Add(Count count) {
  ++record_->counts[static_cast<std::size_t>(count)];
  Changed();
}

bool RecordView::WaitUntil(const std::function<bool(const StandInRecord&)>& holds, std::uint32_t timeoutMs) {
  // The event is set after every change, so a change between the look and the wait is not missed.
  while (!holds(*record_)) {
    if (kernel::WaitForObject(changed_.get(), timeoutMs) != kernel::kWaitObject0) return holds(*record_);
  }
  return true;
}

}  // namespace sim::navi
