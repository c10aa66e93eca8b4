/*
 * Turns the words of a boot command line into BootOptions in one pass from left to right, a
 * repeated option replacing its earlier value. The first bad word stops it with a message, leaving
 * the options partly filled, so they count only when the result is true. The build folder is
 * checked after the pass, since the default root is derived from it.
 */
#include "sim/unit/boot_options.h"

#include <filesystem>

namespace unitsim {

std::optional<std::uint32_t> UpdateBootModeFor(const std::string& kind) {
  if (kind == "silent") return 0x00FFA5A5;
  if (kind == "registry") return 0x000EA5A5;
  // This 0 is a present value and differs from nullopt, so the caller's check for an unknown word
  // lets it through.
  if (kind == "fixed") return 0;  // any value but the two others: the package at the fixed path
  return std::nullopt;
}

bool ParseBootOptions(const std::vector<std::string>& args, BootOptions* options, std::string* error) {
  options->program = kLauncherPath;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves i onto the value, so the loop does not read that word as an option again.
    auto value = [&](std::string* into) {
      if (i + 1 >= args.size()) {
        *error = arg + " needs a value";
        return false;
      }
      *into = args[++i];
      return true;
    };
    if (arg == "--build") {
      if (!value(&options->buildDir)) return false;
    } else if (arg == "--root") {
      if (!value(&options->root)) return false;
    } else if (arg == "--program") {
      if (!value(&options->program)) return false;
    } else if (arg == "--headless") {
      options->headless = true;
    } else if (arg == "--fresh") {
      options->fresh = true;
    } else if (arg == "--test") {
      options->testBoot = true;
    } else if (arg == "--update") {
      std::string kind;
      if (!value(&kind)) return false;
      options->updateBootMode = UpdateBootModeFor(kind);
      if (!options->updateBootMode) {
        *error = "--update takes silent, registry or fixed, not " + kind;
        return false;
      }
    } else if (arg == "--upgrade-menu") {
      options->upgradeMenu = true;
    } else if (arg == "--bt-port") {
      if (!value(&options->btPort)) return false;
    } else if (arg == "--camera") {
      if (!value(&options->cameraDevice)) return false;
    } else if (arg == "--no-card") {
      options->cardInserted = false;
    } else {
      *error = "unknown option " + arg;
      return false;
    }
  }
  // An empty value given to --build ends here too.
  if (options->buildDir.empty()) {
    *error = "--build DIR is required";
    return false;
  }
  // The default root sits beside the builds: build/run -> build/unit.
  if (options->root.empty()) {
    options->root = (std::filesystem::path(options->buildDir).parent_path() / "unit").string();
  }
  // Absolute paths keep their meaning if the working directory changes. Dots are removed by text
  // alone, without following links: build/../unit seen from /work becomes /work/unit.
  options->root = std::filesystem::absolute(options->root).lexically_normal().string();
  options->buildDir = std::filesystem::absolute(options->buildDir).lexically_normal().string();
  return true;
}

}  // namespace unitsim
