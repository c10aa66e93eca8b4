#include "bluetooth/module/parse_module_data.h"

#include <string_view>

#include "bluetooth/module/handshake.h"
#include "bluetooth/module/recv_ring.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

using Handler = void (*)(ReplyBytes line);

struct ReplyCode {
  std::string_view code;
  Handler handler;          // null: its handler comes with a later part of the program; dropped
  std::size_t leastBytes;  // a shorter reply is dropped with a debug line
};

// In the order the replies are tested.
constexpr ReplyCode kReplyCodes[] = {
    {"AR", nullptr, 6},
    {"SS", OnReplySS, 4},
    {"UR", nullptr, 4}, {"US", nullptr, 4}, {"UC", nullptr, 4},
    {"QA", OnReplyQA, 10},
    {"DD", nullptr, 4}, {"DC", nullptr, 4},
    {"PFree", OnReplyPFree, 7},
    {"H#", nullptr, 6}, {"HC", nullptr, 4}, {"HH", nullptr, 4},
    {"DF", nullptr, 4}, {"DE", nullptr, 4}, {"DM", nullptr, 4},
    {"MR", nullptr, 4}, {"MP", nullptr, 4}, {"MS", nullptr, 4},
    {"MC", nullptr, 4},
    {"FC", nullptr, 4}, {"FA", nullptr, 4}, {"FD", nullptr, 4}, {"FN", nullptr, 4}, {"FR", nullptr, 4},
    {"FH", nullptr, 4}, {"FT", nullptr, 4},
    {"PQ", nullptr, 4}, {"PS", nullptr, 4}, {"PP", nullptr, 4},
    {"SF", OnReplySF, 4}, {"SN", OnReplySN, 4}, {"SO", OnReplySO, 4}, {"SV", OnReplySV, 4}, {"SP", OnReplySP, 4},
    {"SD", nullptr, 4}, {"SC", nullptr, 4},
    {"BD", nullptr, 4}, {"BS", nullptr, 4}, {"BR", nullptr, 4}, {"BP", nullptr, 4}, {"BF", nullptr, 4},
};

void Dispatch(std::span<const std::uint8_t> reply, void*) {
  const std::string_view text(reinterpret_cast<const char*>(reply.data()), reply.size());
  for (const ReplyCode& code : kReplyCodes) {
    if (!text.starts_with(code.code)) continue;
    if (reply.size() < code.leastBytes) {
      DebugOut(u"[BBT] a reply shorter than its fields is dropped\r\n");
      return;
    }
    if (code.handler) code.handler(reply);
    return;
  }
}

}  // namespace

ReplyFramer& ModuleReplyFramer() {
  static ReplyFramer framer;
  return framer;
}

void ParseModuleData(std::uintptr_t, const std::uint8_t* bytes, std::uint32_t count) {
  RecvRing* ring = ProgramRecvRing();
  if (!ring) return;
  std::uint32_t taken = 0;
  while (taken < count) {
    // Each pass fills the ring with what fits and empties it again.
    while (taken < count && !RecvRingIsFull(*ring)) RecvRingPut(*ring, bytes[taken++]);
    while (!RecvRingIsEmpty(*ring)) ModuleReplyFramer().Take(RecvRingGet(*ring), Dispatch, nullptr);
  }
}

}  // namespace bluetooth
