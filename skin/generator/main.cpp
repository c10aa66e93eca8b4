// skin-gen: checks the sample skin's sources and makes the unit's skin files from them.
//
//   skin-gen --sample DIR --out DIR --images DIR [--manifest FILE]
//   skin-gen --sample DIR --check
//   skin-gen --updater-images FILE.cpp
//
//   --sample DIR     the sources: layouts/, texts/, images/ (skin/sample in the repository)
//   --out DIR        where the .inf files go, and the .pak and .dat files the pack writer makes
//   --images DIR     where the images go as PNGs, one folder per pack and colour
//   --manifest FILE  where the pack writer's command lines go, one pack a line
//   --check          only check the sources; write nothing
//   --updater-images the update copier's built-in images, as a C++ source
//
// Every fault is written to stderr as "file:line: message". Exit status 0 when the sources are
// sound and every file was written, 1 for faults, 2 for a wrong command line.
#include <cstdio>
#include <string>
#include <string_view>

#include "skin/generator/fontconfig_leaks.h"
#include "skin/generator/refitter_images.h"
#include "skin/generator/sample_sources.h"
#include "skin/generator/skin_writer.h"

namespace {

int Usage() {
  std::fputs(
      "usage: skin-gen --sample DIR --out DIR --images DIR [--manifest FILE]\n"
      "       skin-gen --sample DIR --check\n"
      "       skin-gen --updater-images FILE.cpp\n",
      stderr);
  return 2;
}

int Report(const skingen::FaultList& faults) {
  for (const auto& fault : faults.All()) std::fprintf(stderr, "%s\n", skingen::FormatFault(fault).c_str());
  std::fprintf(stderr, "skin-gen: %zu fault%s in the sample skin\n", faults.Count(), faults.Count() == 1 ? "" : "s");
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sampleDir;
  skingen::SkinFolders folders;
  bool checkOnly = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--sample" && hasValue) {
      sampleDir = argv[++i];
    } else if (arg == "--out" && hasValue) {
      folders.outDir = argv[++i];
    } else if (arg == "--images" && hasValue) {
      folders.imagesDir = argv[++i];
    } else if (arg == "--manifest" && hasValue) {
      folders.manifestPath = argv[++i];
    } else if (arg == "--updater-images" && hasValue) {
      std::string error;
      if (skingen::WriteUpdaterImagesSource(argv[++i], &error)) return 0;
      std::fprintf(stderr, "skin-gen: %s\n", error.c_str());
      return 1;
    } else if (arg == "--check") {
      checkOnly = true;
    } else {
      return Usage();
    }
  }
  if (sampleDir.empty() || (!checkOnly && (folders.outDir.empty() || folders.imagesDir.empty()))) return Usage();

  skingen::FaultList faults;
  auto sources = skingen::ReadSampleSources(sampleDir, faults);
  if (!sources) return Report(faults);
  if (!checkOnly && !skingen::WriteSampleSkin(*sources, folders, faults)) return Report(faults);
  return 0;
}
