#pragma once
// The load soak's faults of the unit's peers, one every `kPeerFaultGapS` seconds in turn: the
// navigation stand-in (started first by its screen's ModeCode when it does not run) told to hang
// and ended 15 s later (from outside, as a hung stand-in answers no request), or told to exit; the
// Bluetooth module simulator silent for a while; the media board's medium removed and inserted.
// All through the simulators' control channels but the end of a hung stand-in.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace soak {

inline constexpr int kPeerFaultGapS = 40;
inline constexpr int kPeerFaultKinds = 5;

// What one fault does: each step is one control request to one simulator, sent `afterS` seconds
// after the fault began.
struct PeerStep {
  enum class Peer { Navigation, Module, MediaBoard } peer;
  int afterS = 0;
  std::string request;
};
// The steps of fault number n (0, 1, 2 ...), the kinds in turn.
std::vector<PeerStep> PeerFault(int n);
const char* PeerName(PeerStep::Peer peer);

// Runs the faults' steps as their time comes; Due() sends the steps due and tells what it did.
class PeerFaults {
 public:
  // `endNavigation` ends the stand-in's process from outside: a hung stand-in answers no request.
  PeerFaults(std::chrono::steady_clock::time_point start, std::function<void()> endNavigation)
      : next_(start + std::chrono::seconds(kPeerFaultGapS)), endNavigation_(std::move(endNavigation)) {}
  // The lines telling the steps sent now and their answers.
  std::vector<std::string> Due(std::chrono::steady_clock::time_point now);
  // Every step of the faults begun is sent (the module speaks again, the medium is back).
  std::vector<std::string> Finish();
  int faults() const { return count_; }

 private:
  std::string Send(const PeerStep& step);
  std::chrono::steady_clock::time_point next_;
  std::function<void()> endNavigation_;
  std::vector<std::pair<std::chrono::steady_clock::time_point, PeerStep>> pending_;
  int count_ = 0;
};

}  // namespace soak
