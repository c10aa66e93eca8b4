#pragma once
// A V4L2 camera of the desktop as a source's picture: opened by its device path, streamed through
// memory-mapped buffers in YUYV, each frame scaled to the screen as RGB565. Frames are taken without
// waiting, so the simulator's 30 frames a second keep their pace whatever the camera's rate.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim::camera {

// A device path ("/dev/video0") rather than a PNG file.
bool IsCameraDevicePath(std::string_view name);

// One YUYV frame of width × height, `stride` bytes a line, as a screen-sized RGB565 picture (each
// screen pixel from the frame pixel under it). Empty when the frame holds fewer bytes than its
// size says, or has no pixels.
std::vector<std::uint16_t> YuyvToScreen(std::span<const std::uint8_t> frame, std::uint32_t width, std::uint32_t height,
                                        std::uint32_t stride);

class V4l2Camera {
 public:
  // Opens the device and starts its stream; empty with the fault told (a missing device, one that
  // is no V4L2 capture device, or one without YUYV pictures).
  static std::unique_ptr<V4l2Camera> Open(const std::string& path, std::string* fault);
  ~V4l2Camera();
  V4l2Camera(const V4l2Camera&) = delete;
  V4l2Camera& operator=(const V4l2Camera&) = delete;

  // The newest frame that came since the last call, into `picture`; false (the picture kept) when
  // none came or the camera failed.
  bool TakeFrame(std::vector<std::uint16_t>* picture);
  const std::string& path() const { return path_; }

 private:
  struct Buffer {
    void* start = nullptr;
    std::size_t length = 0;
  };
  V4l2Camera(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  bool Start(std::string* fault);

  std::string path_;
  int fd_ = -1;
  std::uint32_t width_ = 0, height_ = 0, stride_ = 0;
  std::vector<Buffer> buffers_;
  bool streaming_ = false;
  bool failed_ = false;  // told once
};

}  // namespace sim::camera
