#pragma once
#include <cstdint>

namespace kernel {

// The unit's clock, one for all its processes: milliseconds since the unit was created.
std::uint64_t UnitMilliseconds();

// The tick count: the unit clock in milliseconds, 32 bits, wrapping (take differences unsigned).
std::uint32_t TickCount();

// Sleeps for `ms` milliseconds of the unit clock; 0 only gives up the processor; kInfinite never
// returns.
void Sleep(std::uint32_t ms);

// A test takes the unit's clock over: from then on it stands still, and the tick count, every
// sleep and every wait time-out of the unit's processes follow AdvanceClock. The tick count goes
// on from where it was, or starts at `tick`.
void TakeOverClock();
void TakeOverClock(std::uint32_t tick);

// As TakeOverClock, except that no wait sleeps on the clock: a sleep, or a wait whose time-out
// would have to sleep, moves the clock on to its own end at once and ends the other waits whose
// time that passes. For the fuzz targets, whose program code sleeps and waits with time-outs
// that should cost neither host time nor a switch to another thread.
void TakeOverJumpingClock(std::uint32_t tick);

// Moves the test's clock on and ends the sleeps and waits whose time has come.
void AdvanceClock(std::uint32_t ms);

// Gives the clock back to the monotonic clock; it goes on from the test's time, never back.
void ReleaseClock();

}  // namespace kernel
