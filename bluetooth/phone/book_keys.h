#pragma once
// The phonebook page's keys: the multi-tap letter keys (ids 9-19) that build the search key in the
// alphabet of the language, and options (20), call (21), download (22) and erase (23).
#include <cstdint>

namespace bluetooth {

void PhonebookKey(std::uint32_t id);

}  // namespace bluetooth
