/*
 * Turns tap and drag into pen input: a press, for a drag a run of timed moves, then a release.
 * Arguments are checked before the press, so a usage error sends no input at all. Whether the
 * press found a window only changes the printed text, not the exit code.
 */
#include "platform/kernel/clock.h"
#include "platform/win/input.h"
#include "tools/ctl/verbs.h"

namespace ctl {
namespace {

bool ParseCoordinates(const Args& args, size_t count, long long* values) {
  if (args.size() < count) return false;
  for (size_t i = 0; i < count; ++i) {
    unsigned long long v = 0;
    if (!ParseNumber(args[i], &v) || v > 0x7FFF) return false;
    values[i] = static_cast<long long>(v);
  }
  return true;
}

}  // namespace

int VerbTap(const Args& args, std::FILE* out) {
  long long xy[2];
  if (args.size() != 2 || !ParseCoordinates(args, 2, xy)) {
    std::fprintf(stderr, "usage: unit-ctl tap X Y\n");
    return 2;
  }
  const win::Hwnd reached = win::PenPress(int(xy[0]), int(xy[1]));
  win::PenRelease(int(xy[0]), int(xy[1]));
  std::fprintf(out, "tap %lld %lld: %s\n", xy[0], xy[1], reached ? "delivered" : "reached no window");
  return 0;
}

int VerbDrag(const Args& args, std::FILE* out) {
  // The fifth value is the duration, 300 ms unless given; a given one passes ParseCoordinates too,
  // so it is at most 0x7FFF.
  long long v[5] = {0, 0, 0, 0, 300};
  if ((args.size() != 4 && args.size() != 5) || !ParseCoordinates(args, args.size(), v)) {
    std::fprintf(stderr, "usage: unit-ctl drag X1 Y1 X2 Y2 [MS]\n");
    return 2;
  }
  // A move about every 20 ms, as a finger reports on the touch screen.
  const long long steps = v[4] / 20 > 0 ? v[4] / 20 : 1;
  const win::Hwnd reached = win::PenPress(int(v[0]), int(v[1]));
  for (long long i = 1; i <= steps; ++i) {
    kernel::Sleep(static_cast<std::uint32_t>(v[4] / steps));
    // Dragging 0 0 to 100 50 in 300 ms takes 15 steps: the first move goes to 6 3, the last
    // exactly to 100 50, as multiplying comes before dividing.
    win::PenMove(int(v[0] + (v[2] - v[0]) * i / steps), int(v[1] + (v[3] - v[1]) * i / steps));
  }
  win::PenRelease(int(v[2]), int(v[3]));
  std::fprintf(out, "drag: %s\n", reached ? "delivered" : "reached no window");
  return 0;
}

}  // namespace ctl
