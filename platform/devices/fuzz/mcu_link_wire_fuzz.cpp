// Any bytes read as a message of the microcontroller link: no crash, and a message that reads is
// written and read back the same.
#include <cstdlib>

#include "platform/devices/mcu_link_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  using namespace devices::mculink;
  const auto first = DecodeLinkMessage(std::span(data, size), nullptr);
  if (!first) return 0;
  const auto again = DecodeLinkMessage(EncodeLinkMessage(*first), nullptr);
  if (!again || again->kind != first->kind || again->pid != first->pid || again->code != first->code ||
      again->sequence != first->sequence || again->capacity != first->capacity || again->sender != first->sender ||
      again->payload != first->payload) {
    std::abort();
  }
  return 0;
}
