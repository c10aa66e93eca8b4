/*
 * Streams YUYV frames from a V4L2 device and turns the newest one into a screen-sized RGB565
 * picture. Open creates the object and runs Start, which negotiates the format, maps and queues
 * the buffers and only then starts the stream. After that TakeFrame is called repeatedly: it
 * borrows filled buffers from the driver, converts one through YuyvToScreen and hands them all
 * back. The object owns the descriptor and the mappings, so its destructor also tidies up after a
 * Start that failed halfway.
 */
#include "sim/camera/v4l2_camera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen_size.h"
#include "sim/camera/camera_simulator.h"

namespace sim::camera {
namespace {

using pixbase::kScreenHeight;
using pixbase::kScreenWidth;

// Only a request: the driver may grant another number, and Start works with the number it reports.
constexpr std::uint32_t kBufferCount = 4;
constexpr std::uint32_t kWantedWidth = 800;
constexpr std::uint32_t kWantedHeight = 480;

// Repeats a call that a signal interrupted, so callers see -1 only for a real failure, with errno
// still set.
int Control(int fd, unsigned long request, void* argument) {
  int result;
  do {
    result = ioctl(fd, request, argument);
  } while (result == -1 && errno == EINTR);
  return result;
}

std::uint8_t Clamp(int value) { return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value); }

// BT.601 limited range, in fixed point.
std::uint16_t YuvToRgb565(int y, int u, int v) {
  // For red, Y 81, U 90, V 240: c is 19370 and e is 112, so the red sum is 65306, which shifts
  // down to 255. Green comes to 2 and shifts to 0; blue comes to -110, shifts to -1 and is clamped
  // to 0. Adding 128 rounds before the shift by 8.
  const int c = 298 * (y - 16);
  const int d = u - 128, e = v - 128;
  return pixbase::Rgb565(Clamp((c + 409 * e + 128) >> 8), Clamp((c - 100 * d - 208 * e + 128) >> 8),
                         Clamp((c + 516 * d + 128) >> 8));
}

}  // namespace

bool IsCameraDevicePath(std::string_view name) { return name.starts_with("/dev/"); }

std::vector<std::uint16_t> YuyvToScreen(std::span<const std::uint8_t> frame, std::uint32_t width, std::uint32_t height,
                                        std::uint32_t stride) {
  // Checked once here because the loops below read without checks. A 4 × 2 frame with stride 10
  // needs 20 bytes, so 19 are refused, as is a stride of 6 where a line takes 8.
  if (width == 0 || height == 0 || stride < width * 2 || frame.size() < std::size_t{stride} * height) return {};
  std::vector<std::uint16_t> pixels(pixbase::kScreenPixels);
  // The source column of every screen column, and where its pair of pixels starts.
  std::vector<std::uint32_t> columns(kScreenWidth);
  // The same for every line, so it is worked out once. With a width of 4, x = 199 gives column 0
  // and x = 200 gives column 1.
  for (int x = 0; x < kScreenWidth; ++x) columns[x] = static_cast<std::uint32_t>(x) * width / kScreenWidth;
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* line = frame.data() + std::size_t{static_cast<std::uint32_t>(y) * height / kScreenHeight} * stride;
    std::uint16_t* out = pixels.data() + std::size_t(y) * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint32_t column = columns[x];
      // Column 3 belongs to the pair at byte 4: its brightness is at byte 6, and it shares U at
      // byte 5 and V at byte 7 with column 2.
      const std::uint8_t* pair = line + (column & ~1u) * 2;  // Y0 U Y1 V
      out[x] = YuvToRgb565(pair[(column & 1u) * 2], pair[1], pair[3]);
    }
  }
  return pixels;
}

std::unique_ptr<V4l2Camera> V4l2Camera::Open(const std::string& path, std::string* fault) {
  // O_NONBLOCK lets TakeFrame find out that no frame is waiting instead of blocking the caller,
  // which holds the simulator's lock.
  const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *fault = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  // From here the object owns fd, so a failed Start closes it through the destructor.
  std::unique_ptr<V4l2Camera> camera(new V4l2Camera(path, fd));
  if (!camera->Start(fault)) return nullptr;
  return camera;
}

bool V4l2Camera::Start(std::string* fault) {
  v4l2_capability capability{};
  if (Control(fd_, VIDIOC_QUERYCAP, &capability) == -1) {
    *fault = path_ + " is no V4L2 device";
    return false;
  }
  // capabilities describes the whole physical device; device_caps, where the driver fills it,
  // describes just this node.
  const std::uint32_t caps =
      (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
  if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) {
    *fault = path_ + " is no V4L2 capture device that streams";
    return false;
  }
  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.width = kWantedWidth;
  format.fmt.pix.height = kWantedHeight;
  format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
  format.fmt.pix.field = V4L2_FIELD_ANY;
  // A driver may answer with another format or size instead of failing, so the returned values are
  // checked and used.
  if (Control(fd_, VIDIOC_S_FMT, &format) == -1 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV) {
    *fault = path_ + " gives no YUYV pictures";
    return false;
  }
  width_ = format.fmt.pix.width;
  height_ = format.fmt.pix.height;
  // Guards against a reported line length smaller than the pixels need, which YuyvToScreen would
  // refuse for every frame.
  stride_ = std::max(format.fmt.pix.bytesperline, width_ * 2);
  v4l2_requestbuffers request{};
  request.count = kBufferCount;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  if (Control(fd_, VIDIOC_REQBUFS, &request) == -1 || request.count == 0) {
    *fault = path_ + " gives no stream buffers: " + std::strerror(errno);
    return false;
  }
  for (std::uint32_t i = 0; i < request.count; ++i) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = i;
    if (Control(fd_, VIDIOC_QUERYBUF, &buffer) == -1) {
      *fault = path_ + ": cannot query buffer " + std::to_string(i);
      return false;
    }
    void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buffer.m.offset);
    if (start == MAP_FAILED) {
      *fault = path_ + ": cannot map buffer " + std::to_string(i) + ": " + std::strerror(errno);
      return false;
    }
    // Stored before queueing so that the destructor unmaps it even if the next call fails. The
    // position in buffers_ equals the driver's buffer index, which TakeFrame relies on.
    buffers_.push_back({start, buffer.length});
    if (Control(fd_, VIDIOC_QBUF, &buffer) == -1) {
      *fault = path_ + ": cannot queue buffer " + std::to_string(i);
      return false;
    }
  }
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (Control(fd_, VIDIOC_STREAMON, &type) == -1) {
    *fault = path_ + ": cannot start the stream: " + std::strerror(errno);
    return false;
  }
  streaming_ = true;
  CameraSimLine("streams " + path_ + " at " + std::to_string(width_) + " x " + std::to_string(height_));
  return true;
}

V4l2Camera::~V4l2Camera() {
  if (streaming_) {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    Control(fd_, VIDIOC_STREAMOFF, &type);
  }
  for (const Buffer& buffer : buffers_) munmap(buffer.start, buffer.length);
  if (fd_ >= 0) close(fd_);
}

bool V4l2Camera::TakeFrame(std::vector<std::uint16_t>* picture) {
  // A failure is final: later calls return here, and the log line is written just once.
  if (!streaming_ || failed_) return false;
  // Every frame waiting is taken from the driver and given back; only the newest is converted.
  std::optional<v4l2_buffer> newest;
  for (;;) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Control(fd_, VIDIOC_DQBUF, &buffer) == -1) {
      // EAGAIN merely means that no further frame is waiting. After any other error, a frame
      // already taken in this call is still converted below.
      if (errno != EAGAIN) {
        failed_ = true;
        CameraSimLine(path_ + " failed: " + std::strerror(errno) + "; its last picture stays");
      }
      break;
    }
    // The older frame goes back as soon as a newer one is in hand, so at most two buffers are away
    // from the driver.
    if (newest) Control(fd_, VIDIOC_QBUF, &*newest);
    newest = buffer;
  }
  if (!newest) return false;
  bool taken = false;
  if (newest->index < buffers_.size()) {
    const Buffer& mapped = buffers_[newest->index];
    // Limits the span to the mapping, whatever byte count the driver reports.
    const std::size_t used = std::min<std::size_t>(newest->bytesused, mapped.length);
    std::vector<std::uint16_t> converted =
        YuyvToScreen(std::span(static_cast<const std::uint8_t*>(mapped.start), used), width_, height_, stride_);
    if (!converted.empty()) {
      *picture = std::move(converted);
      taken = true;
    } else {
      CameraSimLine(path_ + " gave a frame of " + std::to_string(used) + " bytes, too short; dropped");
    }
  }
  // Given back only after the conversion, since the driver may then overwrite it. Dropped frames
  // go back too, or the stream would run out of buffers.
  Control(fd_, VIDIOC_QBUF, &*newest);
  return taken;
}

}  // namespace sim::camera
