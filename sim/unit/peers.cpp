#include "sim/unit/peers.h"

#include <cstdio>
#include <filesystem>

#include "platform/fs/utf.h"
#include "platform/kernel/error.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/process.h"

namespace unitsim {
namespace {

// Every peer the boot knows, in start order: the microcontroller first, since its boot record
// must be in place before the launcher reads it; the Bluetooth module before BlueTooth opens "COM3:";
// the media board before the launcher opens "HSP1:".
const std::vector<Peer>& KnownPeers() {
  static const std::vector<Peer> peers = {
      {kMicrocontroller, "sim/mcu/mcu-sim", {}},
      {kBtModule, "sim/btmodule/bt-module-sim", {}},
      {kMediaBoard, "sim/mediaboard/mediaboard-sim", {}},
      {kCamera, "sim/camera/camera-sim", {}},
  };
  return peers;
}

}  // namespace

std::vector<Peer> PeersToStart(const std::string& buildDir, bool withViewer, bool withBtModule) {
  std::vector<Peer> peers;
  for (const Peer& peer : KnownPeers()) {
    if (peer.name == kBtModule && !withBtModule) continue;
    if (std::filesystem::is_regular_file(std::filesystem::path(buildDir) / peer.fromBuild)) peers.push_back(peer);
  }
  if (withViewer && std::filesystem::is_regular_file(std::filesystem::path(buildDir) / "tools/unit-viewer")) {
    peers.push_back({"viewer", "tools/unit-viewer", {}});
  }
  return peers;
}

std::vector<std::string> StartPeers(const std::string& buildDir, const std::vector<Peer>& peers) {
  std::vector<std::string> started;
  for (const Peer& peer : peers) {
    kernel::StartOptions options;
    options.suspended = false;
    options.platformService = true;
    std::string argument;
    for (const std::string& a : peer.arguments) argument += (argument.empty() ? "" : " ") + a;
    kernel::ProcessInfo info;
    const std::string path = (std::filesystem::path(buildDir) / peer.fromBuild).string();
    if (!kernel::StartHostProcess(path, fs::ToUtf16(argument), options, &info)) {
      std::fprintf(stderr, "unit: cannot start the %s (%s): error %u\n", peer.name.c_str(), path.c_str(),
                   kernel::LastError());
      continue;
    }
    kernel::CloseHandle(info.thread);
    kernel::CloseHandle(info.process);
    started.push_back(peer.name);
  }
  return started;
}

}  // namespace unitsim
