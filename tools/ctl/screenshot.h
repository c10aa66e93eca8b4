#pragma once
#include <string>

namespace ctl {

// Writes the unit screen as it is now to a PNG file (800 by 480, 8 bits per channel); false when
// the file cannot be written.
bool SaveScreenshot(const std::string& hostPath);

}  // namespace ctl
