#pragma once
// What the program shell asks of the platform besides windows: its own resources, the screen's
// metrics and the cursor.
#include <cstdint>
#include <string_view>

namespace win {

// A program's module; one per process.
using Instance = std::uintptr_t;
Instance ProgramInstance();

// The resources of this process's program, registered at its start.
void SetStringResource(std::uint32_t id, std::u16string_view text);
void SetIconResource(std::uint32_t id);

// What every program of the suite carries: string 1 = its title, string 3 = "VORNAWIN", icon 101.
inline constexpr std::uint32_t kTitleString = 1;
inline constexpr std::uint32_t kClassString = 3;
inline constexpr std::uint32_t kProgramIcon = 101;
void RegisterProgramResources(std::u16string_view title);

// Copies string `id` into the buffer of `bufferUnits` units, cut to fit with its terminator, and
// returns the units copied; 0 for an unknown string or a buffer of no room (a debug line).
int LoadStringResource(Instance instance, std::uint32_t id, char16_t* buffer, int bufferUnits);

// A handle of icon `id`; 0 when the program has none.
std::uint32_t LoadIconResource(Instance instance, std::uint32_t id);

// System metrics: the screen's width and height (800 and 480); 0 for others (a debug line).
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
int SystemMetric(int index);

// The unit has no cursor to show: the calls are counted only. Returns the display count (below 0:
// hidden).
int ShowPointer(bool show);
bool PointerHidden();

}  // namespace win
