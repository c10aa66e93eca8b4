// vrk-build: writes an update package for the unit's copier.
//   vrk-build -o FILE [--root FILE...] [--skin FILE...] [--font FILE...]
//   vrk-build -o FILE --from DIR
// --root files go to "\NandStore\VRN\", --skin files to its "Skin\", --font files to its "Font\";
// --from DIR takes DIR's top files, its Skin/ and its Font/.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "tools/vrk/package_builder.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vrk-build -o FILE [--root FILE...] [--skin FILE...] [--font FILE...]\n"
                       "       vrk-build -o FILE --from DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output, from;
  vrk::PackageContents contents;
  std::vector<vrk::PackageFile>* group = nullptr;
  std::string error;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-o" || arg == "--from") {
      if (i + 1 >= argc) return Usage();
      (arg == "-o" ? output : from) = argv[++i];
      group = nullptr;
    } else if (arg == "--root") {
      group = &contents.root;
    } else if (arg == "--skin") {
      group = &contents.skin;
    } else if (arg == "--font") {
      group = &contents.font;
    } else if (group != nullptr && !arg.starts_with("-")) {
      vrk::PackageFile file;
      if (!vrk::ReadPackageFile(arg, &file, &error)) {
        std::fprintf(stderr, "vrk-build: %s\n", error.c_str());
        return 1;
      }
      group->push_back(std::move(file));
    } else {
      return Usage();
    }
  }
  if (output.empty()) return Usage();
  if (!from.empty() && !vrk::ContentsFromFolder(from, &contents, &error)) {
    std::fprintf(stderr, "vrk-build: %s\n", error.c_str());
    return 1;
  }
  const auto bytes = vrk::BuildPackage(contents, &error);
  if (!bytes) {
    std::fprintf(stderr, "vrk-build: %s\n", error.c_str());
    return 1;
  }
  if (!fs::ReplaceFileAtomically(output, *bytes)) {
    std::fprintf(stderr, "vrk-build: cannot write %s\n", output.c_str());
    return 1;
  }
  std::printf("vrk-build: %s: %zu root, %zu skin, %zu font files, %zu bytes\n", output.c_str(), contents.root.size(),
              contents.skin.size(), contents.font.size(), bytes->size());
  return 0;
}
