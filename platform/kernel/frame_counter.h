#pragma once
// The unit's frame counter: the boot creates it beside the frame event; the microcontroller steps
// it after each record it delivers (after setting the frame event) and the launcher after each
// rewrite of the record's ModeCode. A program that reads the record without taking the launcher's
// frame event (BlueTooth's frame poll) waits on it instead.
#include <string_view>

#include "platform/kernel/handle.h"

namespace kernel {

inline constexpr std::u16string_view kFrameCounterName = u"UnitFrameCounter";

// A new handle on the frame counter, created when the unit has none yet; kNoHandle on failure.
Handle OpenFrameCounter();

// Steps the frame counter; false when the unit has none and none can be made.
bool StepFrameCounter();

// A record's delivery: sets the frame event, then steps the frame counter, in one change of the
// unit, so that one round of wakes reaches the event's waiter and the counter's together rather
// than the counter's after the event's. Without a counter the event is still set; false then, or
// when frameEvent is no event (nothing changes).
bool SignalFrame(Handle frameEvent);

}  // namespace kernel
