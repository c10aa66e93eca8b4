// Any bytes in the receive ring, in any state of the engine: the frame search, the decoding and the
// packet handlers neither crash nor read outside their buffers, and every frame taken moves the
// read index on.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bluetooth/upgrade/dfu_session.h"
#include "framework/debug_out.h"

namespace {

struct QuietPort final : bluetooth::DfuPortOps {
  void DfuPutByte(std::uint8_t) override {}
  bool SetDfuBaudRate(std::uint32_t) override { return true; }
  void DfuSleep(std::uint32_t) override {}
  std::uint32_t DfuTickCount() override { return 0; }
  void ReadImageChunk(std::uint8_t* destination, std::uint32_t count) override { std::memset(destination, 0x5A, count); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  using namespace bluetooth;
  static QuietPort port;
  static DfuRing ring;
  static std::uint8_t frame[kDfuFrameBufferBytes], tx[kBcspHeaderBytes + kDfuTxPayloadBytes], ack[kBcspHeaderBytes];
  SetDebugOutSink([](std::u16string_view) {});
  if (size < 4) return 0;
  DfuEngine& e = Dfu();
  e.Port = &port;
  BindDfuBuffers(&ring, frame, tx, ack);
  DfuSession& s = e.Session;
  s = DfuSession{};
  s.Ring = &ring;
  s.State = static_cast<std::uint16_t>(data[0] % 34);
  s.RequestType = data[1] % 10;
  s.ImageSize = 4000;
  s.BlockSize = 1080;
  s.tx_size = 1080;
  e.PendingBccmd = data[2] & 1 ? 2 : 0;
  e.Tx.seq = data[3] & 7;
  ring.Clear();
  for (size_t i = 4; i < size; ++i) {
    ring.Put(data[i]);
    if (ring.write.load() == static_cast<std::uint8_t>(ring.read.load() - 1) || i + 1 == size) {
      for (int pass = 0; pass < 300 && s.ErrorCode == 0; ++pass) {
        const std::uint8_t before = ring.read.load();
        const bool took = TakeDfuFrame();
        if (took && ring.read.load() == before) std::abort();
        if (!took) break;
      }
      if (s.State > 33) std::abort();
    }
  }
  return 0;
}
