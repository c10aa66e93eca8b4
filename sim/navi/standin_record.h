#pragma once
// The stand-in's record: a small named section of the unit ("NAVI_STANDIN_STATE") in which the
// running stand-in keeps what it was told and what it did, so that a test or the control command
// reads it from outside. Every change sets the auto-reset event "NAVI_STANDIN_CHANGED", so one reader
// can wait for a change instead of polling.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include "platform/kernel/unique_handle.h"

namespace sim::navi {

// What the stand-in counts.
enum class Count : std::uint32_t {
  ForegroundMessage,  // "VRN_NAVI_PREPARE_SET_FOREGROUND" reached its window
  BackgroundMessage,  // "VRN_NAVI_PREPARE_SET_BACKGROUND" reached its window
  ForegroundEvent,    // "EVT_VRN_NAVI_PREPARE_SET_FOREGROUND" was set
  BackgroundEvent,    // "EVT_VRN_NAVI_PREPARE_SET_BACKGROUND" was set
  Activation,         // its window was activated
  Paint,              // it painted the map on the unit screen
};
inline constexpr std::size_t kCountKinds = 6;

inline constexpr std::uint32_t kRecordMagic = 0x4E415649;  // "NAVI"

struct StandInRecord {
  std::atomic<std::uint32_t> magic;
  std::atomic<std::uint32_t> processId;  // of the stand-in that runs or ran last
  std::atomic<std::uint32_t> ready;      // 1 once it listens to its events and control requests
  std::atomic<std::uint32_t> window;     // its window, 0 before it made one
  std::atomic<std::uint32_t> hung;       // 1 once its window thread stopped taking messages
  std::atomic<std::uint64_t> memoryHeld;  // bytes it holds, touched, on purpose
  std::array<std::atomic<std::uint32_t>, kCountKinds> counts;

  std::uint32_t Of(Count count) const { return counts[static_cast<std::size_t>(count)].load(); }
};

// A view of the unit's record: opens it (making it when no stand-in did yet) and its change event.
class RecordView {
 public:
  RecordView();
  RecordView(const RecordView&) = delete;
  RecordView& operator=(const RecordView&) = delete;
  ~RecordView();

  bool ok() const { return record_ != nullptr; }
  StandInRecord& record() const { return *record_; }

  // The stand-in's side: a fresh record for this process.
  void Restart(std::uint32_t processId);
  // Marks a change for the reader.
  void Changed();
  void Add(Count count);

  // Waits until `holds` is true of the record, at most timeoutMs of the unit clock for each change.
  bool WaitUntil(const std::function<bool(const StandInRecord&)>& holds, std::uint32_t timeoutMs);

 private:
  kernel::UniqueHandle section_;
  kernel::UniqueHandle changed_;
  StandInRecord* record_ = nullptr;
};

}  // namespace sim::navi
