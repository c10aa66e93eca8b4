#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace unitsim {

// What `./unit run` asked for.
struct BootOptions {
  std::string buildDir;      // the build the unit is laid out from
  std::string root;          // the unit root
  bool headless = false;     // no viewer window
  bool fresh = false;        // start from an empty root
  bool cardInserted = true;  // the storage card at boot
  bool upgradeMenu = false;  // the unit starts with an upgrade request (Tuner's upgrade menu)
  std::string program;       // the unit path of the first program (the launcher by default)
  bool testBoot = false;     // a unit booted for a test: a restart request stops it
  // An update boot: its BOOTMODE, and the updater starts in place of the launcher.
  std::optional<std::uint32_t> updateBootMode;
  std::string btPort;        // a real module's serial adapter for "COM3:"; empty: the module simulator
  std::string cameraDevice;  // a V4L2 camera of the desktop as the camera's picture; empty: the test picture
};

// Parses the boot's command line; false with a message in `error` for a bad one.
bool ParseBootOptions(const std::vector<std::string>& args, BootOptions* options, std::string* error);

// The launcher: the program the unit starts at boot.
inline constexpr const char* kLauncherPath = "\\NandStore\\VRN\\Corvane.exe";
// The updater: the program of an update boot.
inline constexpr const char* kUpdaterPath = "\\NandStore\\VRN\\Refitter.exe";

// The BOOTMODE of `--update silent|registry|fixed`; none for another word.
std::optional<std::uint32_t> UpdateBootModeFor(const std::string& kind);

}  // namespace unitsim
