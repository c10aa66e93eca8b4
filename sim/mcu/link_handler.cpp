/*
 * Takes one message from a device's connection, decodes it and passes it to the simulator by its
 * kind. A write goes one way and gets no reply. A control is carried out first and then answered
 * on the connection it came from, while a message that cannot be used ends as a log line.
 */
#include "sim/mcu/link_handler.h"

#include "platform/devices/mcu_link_wire.h"
#include "platform/kernel/clock.h"
#include "sim/mcu/sim_log.h"
#include "sim/mcu/simulator.h"

namespace sim::mcu {

using devices::mculink::LinkMessage;
using devices::mculink::MessageKind;

void HandleLinkMessage(McuSimulator& simulator, const Incoming& message) {
  if (message.receipt == devices::Receipt::TooLong) {
    SimLine("dropped a link message of " + std::to_string(message.length) + " bytes: longer than the link carries");
    return;
  }
  std::string problem;
  auto decoded = devices::mculink::DecodeLinkMessage(message.bytes, &problem);
  if (!decoded) {
    SimLine("dropped a garbled link message: " + problem);
    return;
  }
  switch (decoded->kind) {
    case MessageKind::Write:
      // The time is that of handling here, not one the message carries.
      simulator.ReceiveCommand(
          CommandRecord{kernel::UnitMilliseconds(), decoded->sender, decoded->pid, std::move(decoded->payload)});
      return;
    case MessageKind::Control: {
      ControlOutcome outcome = simulator.ReceiveControl(decoded->sender, decoded->code, decoded->payload);
      // Output that does not fit is dropped whole, never cut short; the reply still goes out with
      // its error code.
      if (outcome.output.size() > decoded->capacity) {
        SimLine("the answer to " + decoded->sender + "'s control has more output than its buffer holds; none is sent");
        outcome.output.clear();
      }
      LinkMessage reply;
      reply.kind = MessageKind::ControlReply;
      reply.code = outcome.error;
      // The request's own number goes back, which ties the reply to it.
      reply.sequence = decoded->sequence;
      reply.payload = std::move(outcome.output);
      // The control has already been carried out, so a failed send loses the reply but undoes
      // nothing.
      if (!devices::SendMessage(message.connection, devices::mculink::EncodeLinkMessage(reply))) {
        SimLine("cannot answer " + decoded->sender + "'s control: the device has gone");
      }
      return;
    }
    case MessageKind::ControlReply:
    case MessageKind::Data:
      SimLine("dropped a link message of a kind only the simulator sends");
      return;
  }
}

}  // namespace sim::mcu
