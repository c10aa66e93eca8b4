/*
 * Carries out one control request: it parses the message, makes the matching simulator call and
 * replies on the connection the message came from. Each request is closed by a single Ok or Error
 * reply; only the command listing sends Line replies before it. Simulator calls that report their
 * outcome as text go through AnswerText, the others have their reply worded here.
 */
#include "sim/mcu/control_handler.h"

#include <string_view>
#include <type_traits>

#include "sim/mcu/control_protocol.h"
#include "sim/mcu/sim_log.h"
#include "sim/mcu/simulator.h"

namespace sim::mcu {
namespace {

bool Answer(int connection, ControlReply::Kind kind, std::string text) {
  const std::string reply = FormatControlReply({kind, std::move(text)});
  return devices::SendMessage(connection, std::span(reinterpret_cast<const std::uint8_t*>(reply.data()), reply.size()));
}

// The simulator's answer text as the reply: "error ..." is refused, anything else ok.
bool AnswerText(int connection, const std::string& answer) {
  // Searching backwards from position 0 tests the start of the text only. For a refusal the six
  // characters of "error " are cut off, since the reply's kind already says it.
  const bool refused = answer.rfind("error ", 0) == 0;
  return Answer(connection, refused ? ControlReply::Kind::Error : ControlReply::Kind::Ok,
                refused ? answer.substr(6) : answer);
}

std::string DeliveryText(Delivery delivery) {
  return delivery == Delivery::Sent ? "sent" : "held until the link starts";
}

}  // namespace

void HandleControlRequest(McuSimulator& simulator, const Incoming& message) {
  std::string problem;
  std::optional<ControlRequest> request;
  // A message that was too long is not parsed; only its length is reported.
  if (message.receipt == devices::Receipt::TooLong) {
    problem = "a request of " + std::to_string(message.length) + " bytes";
  } else {
    request = ParseControlRequest(
        std::string_view(reinterpret_cast<const char*>(message.bytes.data()), message.bytes.size()), &problem);
  }
  // Both kinds of damage meet here, with the reason in problem. Returning now also keeps the visit
  // below from reading an empty request.
  if (!request) {
    SimLine("damaged control request: " + problem);
    Answer(message.connection, ControlReply::Kind::Error, problem);
    return;
  }
  std::visit(
      [&](const auto& asked) {
        using Asked = std::decay_t<decltype(asked)>;
        // Asked is the bare request type, without const or reference, so that the comparisons
        // match. The last else takes whatever type is left: a new kind of request needs its own
        // branch, or it would be answered with the command list.
        if constexpr (std::is_same_v<Asked, FrameRequest>) {
          // Empty means that the bytes form no record. Sent and held frames are both Ok, and the
          // text tells them apart.
          const std::optional<Delivery> delivery = simulator.SendFrame(asked.fromModeCode);
          if (delivery) {
            Answer(message.connection, ControlReply::Kind::Ok, DeliveryText(*delivery));
          } else {
            Answer(message.connection, ControlReply::Kind::Error, "frame: the bytes make no record");
          }
        } else if constexpr (std::is_same_v<Asked, ModeRequest>) {
          Answer(message.connection, ControlReply::Kind::Ok, DeliveryText(simulator.SetMode(asked.modeCode)));
        } else if constexpr (std::is_same_v<Asked, SwitchRequest>) {
          if (simulator.SetSwitch(asked.name, asked.on)) {
            Answer(message.connection, ControlReply::Kind::Ok, asked.name + (asked.on ? " on" : " off"));
          } else {
            // The names are listed by hand, so a switch added to the simulator has to be added
            // here too.
            Answer(message.connection, ControlReply::Kind::Error,
                   "set: no switch \"" + asked.name + "\" (delay-pages, bluetooth-tab, tenth-row, pty-key)");
          }
        } else if constexpr (std::is_same_v<Asked, VideoRequest>) {
          AnswerText(message.connection, simulator.ShowVideo(asked.source, asked.content));
        } else if constexpr (std::is_same_v<Asked, WheelRequest>) {
          AnswerText(message.connection, simulator.HoldWheelKey(asked.key, asked.ms));
        } else if constexpr (std::is_same_v<Asked, FirmwareRequest>) {
          // The reply reports the start alone; how the transfer ends is not told on this
          // connection.
          simulator.StartFirmwareTransfer(asked.target, asked.quirk);
          Answer(message.connection, ControlReply::Kind::Ok,
                 asked.target == FirmwareTarget::Mcu ? "the microcontroller image's transfer started"
                                                     : "the Bluetooth image's transfer started");
        } else {
          // This local list is fixed before sending, so commands that arrive meanwhile are left
          // out and the final count equals the lines sent.
          const std::vector<CommandRecord> commands = simulator.Commands();
          for (const CommandRecord& command : commands) {
            // Once a send fails, the remaining lines and the closing Ok are given up.
            if (!Answer(message.connection, ControlReply::Kind::Line, FormatCommandLine(command))) return;
          }
          Answer(message.connection, ControlReply::Kind::Ok, std::to_string(commands.size()) + " commands");
        }
      },
      *request);
}

}  // namespace sim::mcu
