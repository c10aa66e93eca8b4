/*
 * Carries received bytes to the handler of the reply they complete. ParseModuleData moves each
 * chunk through the program's RecvRing into one lasting ReplyFramer, which calls Dispatch for a
 * whole reply; Dispatch finds the code in kReplyCodes and calls its handler. All this runs inside
 * the caller's call, so a slow handler holds up the bytes behind it. A reply cut by the end of a
 * chunk waits in the framer for the next one.
 */
#include "bluetooth/module/parse_module_data.h"

#include <string_view>

#include "bluetooth/mirror/box_messages.h"
#include "bluetooth/mirror/mirror_links.h"
#include "bluetooth/mirror/upload_reception.h"
#include "bluetooth/module/call_replies.h"
#include "bluetooth/module/device_replies.h"
#include "bluetooth/module/handshake.h"
#include "bluetooth/module/music_replies.h"
#include "bluetooth/module/phonebook_replies.h"
#include "bluetooth/module/recv_ring.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

using Handler = void (*)(ReplyBytes line);

// leastBytes counts the CR LF: "MS1" with its ending is 5 bytes. OnReplyMP reads line[2] relying
// on it.
struct ReplyCode {
  std::string_view code;
  Handler handler;          // null: its handler comes with a later part of the program; dropped
  std::size_t leastBytes;  // a shorter reply is dropped with a debug line
};

// In the order the replies are tested.
constexpr ReplyCode kReplyCodes[] = {
    {"AR", OnReplyAR, 6},
    {"SS", OnReplySS, 4},
    {"UR", nullptr, 4}, {"US", OnReplyUS, 4}, {"UC", OnReplyUC, 4},
    {"QA", OnReplyQA, 10},
    {"DD", OnReplyDD, 18}, {"DC", OnReplyDC, 4},
    {"PFree", OnReplyPFree, 7},
    {"H#", OnReplyHSharp, 6}, {"HC", OnReplyHC, 4}, {"HH", nullptr, 4},
    {"DF", OnReplyDF, 18}, {"DE", OnReplyDE, 4}, {"DM", OnReplyDM, 18},
    {"MR", OnReplyMR, 6}, {"MP", OnReplyMP, 5}, {"MS", OnReplyMS, 5},
    {"MC", OnReplyMC, 5},
    {"FC", OnReplyFC, 5}, {"FA", OnReplyFA, 4}, {"FD", OnReplyFD, 4}, {"FN", OnReplyFN, 4}, {"FR", OnReplyFR, 4},
    {"FH", OnReplyFH, 4}, {"FT", OnReplyFT, 5},
    {"PQ", OnReplyPQ, 18}, {"PS", OnReplyPS, 4}, {"PP", OnReplyPP, 5},
    {"SF", OnReplySF, 4}, {"SN", OnReplySN, 4}, {"SO", OnReplySO, 4}, {"SV", OnReplySV, 4}, {"SP", OnReplySP, 4},
    {"SD", OnReplySD, 18}, {"SC", OnReplySC, 7},
    {"BD", OnReplyBD, 5}, {"BS", OnReplyBS, 5}, {"BR", OnReplyBR, 5}, {"BP", OnReplyBP, 6}, {"BF", OnReplyBF, 5},
};

// The first matching code wins, so a code that begins with another one would have to stand before
// it. An unknown code or a null handler ends here without a debug line.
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

// A chunk above the ring's 1023 bytes takes several passes: 2000 bytes go as 1023 and 977. While
// no ring is allocated the chunk is dropped.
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
