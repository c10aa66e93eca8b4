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

}  // namespace kernel
