#pragma once
#include <atomic>
#include <cstdint>
#include <thread>

namespace viewer {

// Watches the unit screen from a thread of its own and calls `onFrame` after every frame a program
// shows, so the window's thread can sleep in its event wait until there is something to draw. The
// frames counted are those shown after the watch was made (in the maker's thread, not whenever
// its own thread starts): made before the window's first draw, it misses no frame after that draw.
class FrameWatch {
 public:
  using Callback = void (*)(void* context);
  FrameWatch(Callback onFrame, void* context);
  ~FrameWatch();
  FrameWatch(const FrameWatch&) = delete;
  FrameWatch& operator=(const FrameWatch&) = delete;

 private:
  void Run();

  Callback onFrame_;
  void* context_;
  std::uint32_t seen_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace viewer
