// Any bytes as the demonstration's picture index and data file, loaded and drawn as Demo draws them.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "platform/fs/unit_root.h"
#include "platform/pixbase/fuzz/picture_draw_input.h"

namespace {
std::string root;  // removed when the fuzzer ends
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A unit root of the fuzzer's own, with the decompression library where the unit keeps it.
  root = (std::filesystem::temp_directory_path() / "picture-fuzz-XXXXXX").string();
  if (::mkdtemp(root.data()) == nullptr) std::abort();
  for (const char* folder : {"NandStore", "windows"}) std::filesystem::create_directories(root + "/" + folder);
  std::filesystem::create_symlink(LZIP_DLL_PATH, root + "/windows/lzip.dll");
  fs::SetUnitRoot(root);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  pixbase::DrawPicturePackInput({data, size});
  return 0;
}
