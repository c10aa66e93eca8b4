#include "tests/soak/peer_faults.h"

#include <thread>

#include "platform/devices/media_board_client.h"
#include "sim/btmodule/control_client.h"
#include "sim/mcu/control_client.h"
#include "sim/navi/control_client.h"

namespace soak {

using Peer = PeerStep::Peer;

constexpr std::uint8_t kNavigationScreen = 0xFE;

std::vector<PeerStep> PeerFault(int n) {
  // From kPeerFaultKinds on the kinds start over: fault 7 is kind 2, the USB medium.
  switch (n % kPeerFaultKinds) {
    case 0: return {{Peer::Navigation, 0, "hang"}, {Peer::Navigation, 15, "exit 0"}};
    case 1: return {{Peer::Module, 0, "silent on"}, {Peer::Module, 20, "silent off"}};
    case 2: return {{Peer::MediaBoard, 0, "usb remove"}, {Peer::MediaBoard, 10, "usb insert"}};
    case 3: return {{Peer::Navigation, 0, "exit 3"}};
    default: return {{Peer::MediaBoard, 0, "sd remove"}, {Peer::MediaBoard, 10, "sd insert"}};
  }
}

const char* PeerName(Peer peer) {
  switch (peer) {
    case Peer::Navigation: return "navigation stand-in";
    case Peer::Module: return "module simulator";
    case Peer::MediaBoard: return "media board";
  }
  return "?";
}

std::string PeerFaults::Send(const PeerStep& step) {
  bool ok = false;
  std::string text;
  switch (step.peer) {
    case Peer::Navigation: {
      // A stand-in that does not run is started first as the microcontroller starts the navigation
      // program, by its screen's ModeCode; one that does not come is left alone.
      if (!sim::navi::Ping(500).ok && step.afterS == 0) {
        sim::mcu::SetMode(kNavigationScreen);
        // At most 20 looks, so up to 10 s of sleep besides the pings; the first ping answered ends
        // the loop.
        for (int look = 0; look < 20 && !sim::navi::Ping(500).ok; ++look) {
          std::this_thread::sleep_for(std::chrono::milliseconds(500));  // a look from outside the unit
        }
      }
      if (!sim::navi::Ping(500).ok) {
        // Only a fault's first step gives up here. A later step that gets no answer ends the
        // process instead, which is how the step 15 s after "hang" works.
        if (step.afterS == 0) return std::string("load: ") + PeerName(step.peer) + " not running: \"" + step.request + "\" not sent";
        endNavigation_();
        return std::string("load: ") + PeerName(step.peer) + " answers no more: its process ended instead of \"" + step.request + "\"";
      }
      const sim::navi::ControlAnswer answer = sim::navi::SendControl(step.request, 2000);
      ok = answer.ok, text = answer.text;
      break;
    }
    case Peer::Module: {
      const sim::btmodule::ControlResult answer = sim::btmodule::SendControlRequest(step.request);
      ok = answer.ok, text = answer.text;
      break;
    }
    case Peer::MediaBoard: {
      const devices::BoardReply answer = devices::SendBoardRequest(step.request, 2000);
      ok = answer.ok, text = answer.text;
      break;
    }
  }
  return std::string("load: ") + PeerName(step.peer) + " \"" + step.request + "\": " + (ok ? "ok" : "no answer") +
         (text.empty() ? "" : " (" + text + ")");
}

std::vector<std::string> PeerFaults::Due(std::chrono::steady_clock::time_point now) {
  if (now >= next_) {
    // A step with afterS 0 falls due at now itself, so the loop below sends it in this same call.
    for (const PeerStep& step : PeerFault(count_)) pending_.emplace_back(now + std::chrono::seconds(step.afterS), step);
    ++count_;
    // Counted from now and not from the old next_, so a late call does not bring a burst of faults
    // to catch up.
    next_ = now + std::chrono::seconds(kPeerFaultGapS);
  }
  std::vector<std::string> lines;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->first > now) {
      ++it;
      continue;
    }
    lines.push_back(Send(it->second));
    it = pending_.erase(it);
  }
  return lines;
}

std::vector<std::string> PeerFaults::Finish() {
  std::vector<std::string> lines;
  for (const auto& [when, step] : pending_) lines.push_back(Send(step));
  pending_.clear();
  return lines;
}

}  // namespace soak
