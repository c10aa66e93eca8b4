#pragma once
// The microcontroller simulator of a unit. Started before the launcher, it leaves its boot record
// at "CommMapFile"+0; it delivers no frame before a program sends I/O control 0x80000001 on
// "IRC1:", then the record the unit shows (the main menu, ModeCode 0x10, unless a control request
// chose another) and every later one: written to "CommMapFile"+0 with the frame event set. Every
// McuCommand written to "IRC1:" comes in as one message and is logged with its sender.
#include <condition_variable>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/handle.h"
#include "platform/kernel/unique_handle.h"
#include "sim/mcu/command_log.h"
#include "sim/mcu/endpoint_server.h"
#include "sim/mcu/firmware_driver.h"
#include "sim/mcu/frame_output.h"
#include "sim/mcu/frame_record.h"
#include "sim/mcu/mcu_model.h"

namespace sim::mcu {

struct SimulatorOptions {
  // Byte 0 of the boot record; none: the record's length minus one. kUpgradeRequest asks for an upgrade.
  std::optional<std::uint8_t> bootByte0;
  std::vector<CommandRule> rules{UnitCommandRules().begin(), UnitCommandRules().end()};
  // The clock runs on by itself, one frame a second (TickSecond), as in the program mcu-sim; off
  // (a test's simulator), it moves only when the test calls TickSecond.
  bool clockRuns = false;
};

enum class Delivery {
  Sent,                // written to "CommMapFile"+0, frame event set
  HeldUntilLinkStarts  // the unit shows it; it is delivered when 0x80000001 comes
};

// The answer to an I/O control on "IRC1:".
struct ControlOutcome {
  std::uint32_t error = 0;  // the platform error code; 0: done
  std::vector<std::uint8_t> output;
};

class McuSimulator {
 public:
  McuSimulator();
  ~McuSimulator();
  McuSimulator(const McuSimulator&) = delete;
  McuSimulator& operator=(const McuSimulator&) = delete;

  // Writes the boot record, then serves "IRC1:" and the control endpoint of the attached unit.
  // False with `problem` told (also in the unit log).
  bool Start(const SimulatorOptions& options, std::string* problem);
  void Stop();

  // The unit shows the record of these bytes from the ModeCode on (byte 0 becomes the length
  // minus one) from now on; empty when they do not make a record (none, or more than 255).
  std::optional<Delivery> SendFrame(std::span<const std::uint8_t> fromModeCode);
  // The unit shows the frame of a ModeCode.
  Delivery SetMode(std::uint8_t modeCode);

  // The audio settings the EQ and sound commands change; a test may set them (shown with the
  // next frame of their ModeCode).
  AudioValues Audio() const;
  void SetAudio(const AudioValues& values);
  // The clock the frames carry; a test may set it (shown with the next frame the model makes).
  // SetClock refuses values that do not exist.
  ClockValues Clock() const;
  bool SetClock(const ClockValues& values);
  // One second of the microcontroller's clock: the clock runs on and, once the link delivers, the
  // unit is sent the record it shows with the new time, as a unit's microcontroller sends its
  // state every second. Called once a second while the simulator serves (clockRuns).
  void TickSecond();
  // Turns a switch of the unit's state on or off by name (SetGeneralSwitch, RadioModel::SetSwitch);
  // shown with the next frame, a radio switch at once while the unit shows the radio. False for a name that is none.
  bool SetSwitch(std::string_view name, bool on);
  // While held, commands still change the model but their answering frames are not sent; the
  // unit keeps showing what it showed (a test sends the frame itself, with SetMode).
  void HoldAnswers(bool held);

  std::vector<CommandRecord> Commands() const;
  // Waits until `count` commands have come, each taken by the model and its answer delivered, at
  // most timeoutMs of the host's clock.
  bool WaitForCommands(std::size_t count, std::uint32_t timeoutMs) const;
  // Takes every command and control the devices sent before the call (their writes returned) before
  // it returns true; false after timeoutMs of the host's clock. Commands() then holds exactly what
  // a program's finished writes sent, so a test can count them, none included.
  bool TakeWhatWasSent(std::uint32_t timeoutMs) { return server_.TakeWhatWasSent(timeoutMs); }

  // The firmware transfers the simulator leads (firmware_driver.h): one started now, and how the
  // latest ended.
  void StartFirmwareTransfer(FirmwareTarget target, TransferQuirk quirk);
  TransferOutcome FirmwareOutcome() const;
  bool WaitForFirmwareEnd(std::uint32_t timeoutMs) const;

  bool LinkStarted() const;
  kernel::Handle frameEvent() const { return output_.frameEvent(); }

  // What the link's messages do (link_handler.cpp).
  void ReceiveCommand(CommandRecord command);
  ControlOutcome ReceiveControl(const std::string& sender, std::uint32_t code, std::span<const std::uint8_t> input);

  // `video NAME [CONTENT]` and `video off` (video_feed.h): the answer's text, "error ..." for a
  // source it does not know.
  std::string ShowVideo(std::string_view name, std::string_view content);

  // Holds a steering-wheel key (bt_model.h) for `ms` of the unit clock while the unit shows
  // BlueTooth: a 0x50 frame with it every 100 ms, as a microcontroller repeats a held key, then one
  // without it. The answer's text, "error ..." while another screen is shown.
  std::string HoldWheelKey(WheelKey key, std::uint32_t ms);

 private:
  Delivery Show(Record record);  // with lock_ held
  void RunClock();
  void StopVideo();
  void StopWheelKey();
  // While an item plays, a 0x30 frame each second with its elapsed time.
  void TickMedia(std::stop_token stop);

  mutable std::mutex lock_;  // the model and the frame output
  McuModel model_{{}};
  FrameOutput output_;
  CommandLog log_;
  EndpointServer server_;
  kernel::UniqueHandle ready_;
  bool started_ = false;
  bool answersHeld_ = false;  // with lock_ held
  std::thread clock_;
  std::condition_variable clockWake_;  // with lock_: Stop ends the clock's wait
  bool clockStopping_ = false;         // with lock_ held
  std::optional<std::uint8_t> videoBefore_;  // the ModeCode before the video source; with lock_ held
  kernel::UniqueHandle videoStop_;
  std::jthread video_;  // sends the video source's frames
  kernel::UniqueHandle wheelStop_;
  std::jthread wheel_;  // sends the 0x50 frames of a held wheel key
  std::condition_variable_any stopTicks_;
  std::jthread ticker_;
  // Last, so that its timer ends before the rest goes. It shows its frames under lock_, which is
  // never held while it is called.
  FirmwareDriver firmware_{[this](Record frame) {
    std::lock_guard guard(lock_);
    Show(std::move(frame));
  }};
};

}  // namespace sim::mcu
