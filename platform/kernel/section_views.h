#pragma once

namespace kernel::detail {

// Unmaps every view of this process (when it leaves its unit).
void DropAllViews();

}  // namespace kernel::detail
