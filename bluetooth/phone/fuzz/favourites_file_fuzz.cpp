// Any bytes as BlueTooth's favourites file "BT_FavorData.dat".
#include "bluetooth/phone/fuzz/favourites_inputs.h"
#include "framework/debug_out.h"
#include "platform/fs/fuzz/fuzz_unit_root.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::fuzz::UseFuzzUnitRoot("favourites-file-fuzz", {"NandStore/VRN/Skin"});
  SetDebugOutSink([](std::u16string_view) {});  // bad input is the point; its debug lines are not
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  bluetooth::fuzz::ReadFavouritesFile({data, size});
  return 0;
}
