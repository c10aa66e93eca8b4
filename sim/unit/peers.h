#pragma once
#include <string>
#include <vector>

namespace unitsim {

inline constexpr const char* kMicrocontroller = "microcontroller";
inline constexpr const char* kBtModule = "Bluetooth module";
inline constexpr const char* kMediaBoard = "media board";
inline constexpr const char* kCamera = "camera";

// A hardware peer or tool the boot starts beside the unit's programs.
struct Peer {
  std::string name;        // for the boot's messages
  std::string fromBuild;   // its executable below the build folder
  std::vector<std::string> arguments;
};

// The peer simulators that the build has made (the Bluetooth module's only without a real module),
// and the viewer when a display is there.
std::vector<Peer> PeersToStart(const std::string& buildDir, bool withViewer, bool withBtModule = true);

// Starts each peer as a platform service of the unit (not listed among the unit's processes).
// Returns the names of those started; a peer that fails to start is reported on stderr.
std::vector<std::string> StartPeers(const std::string& buildDir, const std::vector<Peer>& peers);

}  // namespace unitsim
