#pragma once
// The upgrade engine's port layer joined in process to the simulated module's upgrade side, on a
// clock of its own: every byte the program writes reaches the module while both sides are at the
// same baud, the module's bytes go into the receive ring the same way, and a sleep moves the clock
// through the module's repeats and retransmissions. A run of many seconds takes milliseconds, and
// the same bytes come out every time.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bluetooth/upgrade/dfu_session.h"
#include "sim/btmodule/dfu_module_model.h"

namespace bluetooth::testing {

class ModuleOnAWire final : public DfuPortOps {
 public:
  explicit ModuleOnAWire(sim::btmodule::DfuModelOptions options = {}) : model(std::move(options)) {}

  // The port refuses every baud change from now.
  bool refuseBaud = false;

  void DfuPutByte(std::uint8_t byte) override {
    written.push_back({now, byte});
    if (baud != model.Baud()) return;  // noise to the module
    if (!model.InUpgrade()) {
      line_ += static_cast<char>(byte);
      if (byte == 0xC0) line_.clear();  // BCSP the module no longer speaks
      if (line_.size() >= 2 && line_.compare(line_.size() - 2, 2, "\r\n") == 0) {
        const std::string line = line_.substr(0, line_.size() - 2);
        line_.clear();
        model.NoteTextLine(line, now);
        if (model.BackToText()) Answer(line == "so" ? "SO\r\n" : line == "qf" ? "SFQLM604V1.0\r\n" : "");
      }
    } else {
      model.Take(std::string(1, static_cast<char>(byte)), now);
    }
    Deliver();
  }
  bool SetDfuBaudRate(std::uint32_t to) override {
    if (refuseBaud) return false;
    baud = to;
    bauds.push_back({now, to});
    return true;
  }
  void DfuSleep(std::uint32_t ms) override {
    const std::uint64_t until = now + ms;
    for (auto due = model.NextDue(); due && *due <= until; due = model.NextDue()) {
      if (*due > now) now = *due;
      model.Tick(now);
      Deliver();
    }
    now = until;
  }
  std::uint32_t DfuTickCount() override { return static_cast<std::uint32_t>(now); }
  void ReadImageChunk(std::uint8_t* destination, std::uint32_t count) override {
    for (std::uint32_t i = 0; i < count; ++i) destination[i] = static_cast<std::uint8_t>(image.at(cursor++));
  }

  // The frames the program wrote, decoded, each with its time.
  std::vector<std::pair<std::uint64_t, std::string>> Frames() const {
    std::vector<std::pair<std::uint64_t, std::string>> frames;
    std::string frame;
    bool open = false;
    for (const auto& [at, b] : written) {
      if (b != 0xC0) {
        if (open) frame += static_cast<char>(b);
        continue;
      }
      if (open && !frame.empty()) {
        std::string decoded;
        for (std::size_t i = 0; i < frame.size(); ++i) {
          if (frame[i] == '\xDB' && i + 1 < frame.size()) decoded += frame[++i] == '\xDC' ? '\xC0' : '\xDB';
          else decoded += frame[i];
        }
        frames.push_back({at, decoded});
        frame.clear();
        open = false;
      } else {
        open = true;
      }
    }
    return frames;
  }

  // The plain bytes written outside BCSP frames, as text.
  std::string WrittenText() const {
    std::string text;
    bool open = false;
    for (const auto& [at, b] : written) {
      if (b == 0xC0) open = !open;
      else if (!open) text += static_cast<char>(b);
    }
    return text;
  }

  sim::btmodule::DfuModuleModel model;
  std::uint64_t now = 1000;
  std::uint32_t baud = 0;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> bauds;
  std::vector<std::pair<std::uint64_t, std::uint8_t>> written;
  std::string image;
  std::size_t cursor = 0;
  DfuRing ring;

 private:
  void Deliver() { Answer(model.TakeOutput()); }
  void Answer(const std::string& bytes) {
    if (baud != model.Baud()) return;
    for (const char c : bytes) ring.Put(static_cast<std::uint8_t>(c));
  }

  std::string line_;
};

// The buffers a run binds, and one run of the engine over the wire.
struct EngineRun {
  std::uint8_t frame[kDfuFrameBufferBytes] = {};
  std::uint8_t tx[kBcspHeaderBytes + kDfuTxPayloadBytes] = {};
  std::uint8_t ack[kBcspHeaderBytes] = {};

  std::uint16_t Run(ModuleOnAWire& wire, std::uint32_t startBaud = 115200) {
    wire.cursor = 0;
    Dfu().Port = &wire;
    SelectDfuCommandSet(0);
    BindDfuBuffers(&wire.ring, frame, tx, ack);
    StartDfuSession(static_cast<std::uint32_t>(wire.image.size()), startBaud, 115200, kDfuTxSize, 0);
    return RunDfuSession();
  }
};

}  // namespace bluetooth::testing
