/*
 * Checks each I/O control on the SPI link against a table, logs and records it, and passes two of
 * the codes on to the media board as messages. Recording comes before the refusal returns, so
 * refused controls are in the record too. The board connection is made when a message first needs
 * it and is kept for later ones. Whether the board took the message does not change the result of
 * the program's call.
 */
#include "platform/devices/spi_device.h"

#include <string_view>

#include "platform/devices/device_codes.h"
#include "platform/devices/endpoint.h"
#include "platform/devices/hex_bytes.h"
#include "platform/devices/media_board_link.h"
#include "platform/devices/record_line.h"
#include "platform/devices/spi_control_record.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/error.h"

namespace devices {
namespace {

// The controls the SPI driver takes, with the input each must carry; none of them has output.
struct SpiControl {
  std::uint32_t code;
  std::string_view name;
  std::size_t inputBytes;
};

// The input must have exactly the size given here; 0 means the control comes without input.
constexpr SpiControl kSpiControls[] = {
    {kSpiStart, "SPI_IOCTL_START", kSpiStartBlockBytes},
    {kSpiSecondStart, "SPI control 0x1B0014", 0},
    {kSpiSdmaRx, "SPI_IOCTL_SDMA_RX", 0},
};

const SpiControl* FindControl(std::uint32_t code) {
  for (const SpiControl& control : kSpiControls) {
    if (control.code == code) return &control;
  }
  return nullptr;
}

void SpiLine(const std::string& text) { kernel::DebugPrint("HSP1: " + text + "\r\n"); }

class SpiLink final : public DeviceInstance {
 public:
  bool Write(std::span<const std::uint8_t>) override { return NoBoard(); }
  bool Read(std::span<std::uint8_t>, std::uint32_t*) override { return NoBoard(); }

  bool Control(std::uint32_t code, std::span<const std::uint8_t> input, std::span<std::uint8_t>,
               std::uint32_t* returned) override {
    const SpiControl* control = FindControl(code);
    const bool accepted = control && input.size() == control->inputBytes;
    if (!control) {
      SpiLine("refused the unknown control " + FormatHexWord(code));
    } else if (!accepted) {
      SpiLine("refused " + std::string(control->name) + ": it takes " + std::to_string(control->inputBytes) +
              " input bytes, not " + std::to_string(input.size()));
    } else {
      SpiLine(std::string(control->name) + (input.empty() ? "" : " " + FormatHexBytes(input)));
    }
    SpiControlRecord record{
        kernel::UnitMilliseconds(), RecordSenderName(), code, accepted, {input.begin(), input.end()}};
    // A failed record is only logged; the control itself goes on.
    if (!AppendSpiControl(record)) SpiLine("cannot record the control in " + SpiControlLogPath());
    if (!accepted) {
      kernel::SetLastError(kernel::kErrorInvalidParameter);
      return false;
    }
    // Reached by accepted controls alone. kSpiSecondStart has no message for the board and ends
    // with its record.
    if (code == kSpiStart) TellBoard(kBoardStart);
    if (code == kSpiSdmaRx) TellBoard(kBoardTransfer);
    *returned = 0;
    return true;
  }

 private:
  // Passes the control on to the media board; without a board listening it is only recorded, and
  // the next control tries to connect again.
  void TellBoard(std::string_view message) {
    if (!bool(board_)) {
      board_ = ConnectEndpoint(MediaBoardLinkPath());
      if (!bool(board_)) return;
      // Limits how long a board that has stopped reading can hold up the program's control call.
      SetSendTimeout(board_.get(), 1000);
    }
    if (!SendMessage(board_.get(), std::span(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()))) {
      SpiLine("the media board does not take the " + std::string(message) + " request");
      // Dropping the connection makes the next message connect anew; this one is not sent again.
      board_.Close();
    }
  }

  fs::UniqueFd board_;

  static bool NoBoard() {
    kernel::SetLastError(kernel::kErrorPipeNotConnected);
    return false;
  }
};

}  // namespace

// Each open gets its own SpiLink and with it its own connection to the board.
std::unique_ptr<DeviceInstance> OpenSpiDevice() { return std::make_unique<SpiLink>(); }

}  // namespace devices
