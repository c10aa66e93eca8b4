// Any bytes as what the module sends: the box messages and the upload frames among its replies.
#include <cstdlib>
#include <filesystem>

#include "bluetooth/mirror/fuzz/mirror_inputs.h"
#include "framework/fuzz/program_inputs.h"
#include "framework/debug_out.h"
#include "platform/fs/unit_root.h"
#include "platform/kernel/scoped_test_unit.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static kernel::ScopedTestUnit unit;
  if (!unit.ok()) std::abort();
  std::filesystem::create_directories(std::filesystem::path(unit.root()) / "NandStore/VRN/Skin");
  SetDebugOutSink([](std::u16string_view) {});  // bad input is the point; its debug lines are not
  // The handshake's replies sleep on the unit clock (20 ms after the PIN): moved on at once, not
  // waited out in real time by every input that carries one.
  static program_fuzz::MovedClock clock;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  bluetooth::fuzz::ReadModuleBytes({data, size});
  return 0;
}
