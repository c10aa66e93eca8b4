#include "sim/unit/boot_options.h"

#include <filesystem>

namespace unitsim {

bool ParseBootOptions(const std::vector<std::string>& args, BootOptions* options, std::string* error) {
  options->program = kLauncherPath;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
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
    } else if (arg == "--bt-port") {
      if (!value(&options->btPort)) return false;
    } else if (arg == "--no-card") {
      options->cardInserted = false;
    } else {
      *error = "unknown option " + arg;
      return false;
    }
  }
  if (options->buildDir.empty()) {
    *error = "--build DIR is required";
    return false;
  }
  // The default root sits beside the builds: build/run -> build/unit.
  if (options->root.empty()) {
    options->root = (std::filesystem::path(options->buildDir).parent_path() / "unit").string();
  }
  options->root = std::filesystem::absolute(options->root).lexically_normal().string();
  options->buildDir = std::filesystem::absolute(options->buildDir).lexically_normal().string();
  return true;
}

}  // namespace unitsim
