// Any bytes as the demonstration's picture index and data file, loaded and drawn as Demo draws them.
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "platform/fs/fuzz/fuzz_unit_root.h"
#include "platform/fs/unit_root.h"
#include "platform/pixbase/fuzz/picture_draw_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The decompression library where the unit keeps it. Demo loads and frees it with each index;
  // held here it stays mapped, since the fuzzer keeps reading the coverage counters of every
  // library it has seen loaded.
  fs::fuzz::UseFuzzUnitRoot("picture-fuzz", {"NandStore", "windows"});
  std::filesystem::create_symlink(LZIP_DLL_PATH, fs::UnitRoot() + "/windows/lzip.dll");
  if (::dlopen(LZIP_DLL_PATH, RTLD_NOW | RTLD_LOCAL) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  pixbase::DrawPicturePackInput({data, size});
  return 0;
}
