#pragma once
// The kinetic list of 80-pixel rows that the general screen's tabs and the storage-card program
// list share, one step per paint: while the pen holds the list the rows follow it one row per 80
// pixels (the remainder as RowOffset, the drag measured anew after each row step) and stretch by
// half the pen's travel beyond the first and the last page; a 20-pixel or six-paint dead zone
// keeps a tap with jitter still. After release the rows glide at the sampled speed, slowing by 50
// pixels per second per paint, brake to 0.2 x speed -+ 30 at an end, spring back at the ends by a
// tenth of the offset plus 2 pixels per paint, and otherwise settle on a row boundary 5 pixels per
// paint.

namespace setting {

enum class ListStepping {
  ByRows,     // tabs 1 and 2, the program list with 5 programs or more
  StretchOnly,  // tabs 3 and 4, a shorter program list: the rows never step
};

// One step on GeneralScreenState's list fields, the motion words of TouchState and the pen's
// points (App().LastPenPoint, Touch().PenDownY/PenDeltaY), at the tick count now.
void KineticListStep(ListStepping stepping);

// Forgets the last drag of the list and its speed samples (a new press or a new entry).
void ForgetListDrag();

}  // namespace setting
