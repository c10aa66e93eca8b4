// skin-pack: writes an image pack index (.pak) and its data files (.dat) from folders of PNG images.
//
//   skin-pack --pak OUT.pak [--raw] [--region BYTES] [--level N] DAT=FOLDER [DAT=FOLDER ...]
//   skin-pack --pictures --pak OUT.pak [--level N] DAT=FOLDER
//
// Each DAT=FOLDER writes one colour of the pack: the image data of the PNG files in FOLDER (named
// after the files without ".png"), compressed for "lzip.dll" DeCompress. The first folder gives the
// layout written to OUT.pak; every other folder must hold the same names at the same sizes, so the
// six colours of a skin share one index:
//
//   skin-pack --pak Tuner_Red.pak Tuner_Red.dat=tuner/red Tuner_Amber.dat=tuner/amber ...
//
//   --raw          write the image data as it is instead of compressed (bg.dat)
//   --region BYTES the most image data the layout may take; 12582912 (a program skin) by default,
//                  8388608 for the Dynamic pack
//   --level N      compression level, 0 (fast) to 12; 9 by default
//   --pictures     a picture pack (the demonstration's): every PNG of the one folder a stream of its
//                  own in DAT, found through the index OUT.pak (platform/pixbase/picture_pack_format.h)
//
// Exit status 0 when every file was written, 1 when the images or a file failed (with the reason on
// stderr), 2 for a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "skin/pack_writer.h"
#include "skin/picture_pack_writer.h"
#include "skin/png_images.h"

namespace {

int Usage() {
  std::fputs("usage: skin-pack --pak OUT.pak [--raw] [--region BYTES] [--level N] DAT=FOLDER [DAT=FOLDER ...]\n"
             "       skin-pack --pictures --pak OUT.pak [--level N] DAT=FOLDER\n",
             stderr);
  return 2;
}

std::optional<long long> Number(const char* text) {
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 0);
  if (end == text || *end != '\0' || value < 0) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  skin::PackJob job;
  std::vector<std::pair<std::string, std::string>> outputs;  // data file, image folder
  bool pictures = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--pak" && hasValue) {
      job.pakPath = argv[++i];
    } else if (arg == "--pictures") {
      pictures = true;
    } else if (arg == "--raw") {
      job.compress = false;
    } else if (arg == "--region" && hasValue) {
      auto bytes = Number(argv[++i]);
      if (!bytes) return Usage();
      job.dataLimit = static_cast<size_t>(*bytes);
    } else if (arg == "--osd-atlas" && hasValue) {
      job.osdAtlases.emplace_back(argv[++i]);
    } else if (arg == "--level" && hasValue) {
      auto level = Number(argv[++i]);
      if (!level || *level > 12) return Usage();
      job.level = static_cast<int>(*level);
    } else if (auto equals = arg.find('='); equals != std::string_view::npos && !arg.starts_with("--")) {
      outputs.emplace_back(std::string(arg.substr(0, equals)), std::string(arg.substr(equals + 1)));
    } else {
      return Usage();
    }
  }
  if (job.pakPath.empty() || outputs.empty()) return Usage();

  std::string fault;
  if (pictures) {
    if (outputs.size() != 1 || !job.compress) return Usage();
    const skin::PicturePackJob pictureJob{job.pakPath, outputs[0].first, outputs[0].second, job.level};
    if (!skin::WritePicturePack(pictureJob, &fault)) {
      std::fprintf(stderr, "skin-pack: %s\n", fault.c_str());
      return 1;
    }
    return 0;
  }
  for (const auto& [datPath, folder] : outputs) {
    auto images = skin::ReadPngFolder(folder, &fault);
    if (!images) {
      std::fprintf(stderr, "skin-pack: %s\n", fault.c_str());
      return 1;
    }
    job.colours.push_back({datPath, std::move(*images)});
  }
  if (!skin::WritePack(job, &fault)) {
    std::fprintf(stderr, "skin-pack: %s\n", fault.c_str());
    return 1;
  }
  return 0;
}
