// Any bytes as the stored HID areas of the calibrated phones.
#include "bluetooth/mirror/fuzz/mirror_inputs.h"
#include "framework/debug_out.h"
#include "platform/fs/fuzz/fuzz_unit_root.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::fuzz::UseFuzzUnitRoot("hid-areas-fuzz", {"NandStore/VRN/Skin"});
  SetDebugOutSink([](std::u16string_view) {});  // bad input is the point; its debug lines are not
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  bluetooth::fuzz::ReadHidAreaFile({data, size});
  return 0;
}
