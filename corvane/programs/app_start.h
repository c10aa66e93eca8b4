#pragma once
// The start of the launcher's own programs from the program table: the four resident programs at
// start-up, Demo on demand.

// Starts program 1..4 or 6 from its file with the image map's address and takes it through the
// start-up handshake (CCorvaneDlg::AppLoading, then CCorvaneDlg::AppResume with its title). 1 when
// it is ready; 0 when it could not be started or did not finish its start-up, and for the others.
// A program whose process exists already is not started again: 1 when it runs ready, 0 when its
// start-up went wrong (it is not waited for a second time).
int StartApp(unsigned program);

// Empties the slot of a program whose process has ended (a wait of no time on it), closing its
// handles, so that StartApp starts it anew: Demo, which ends by itself and comes back on demand. 1
// when the slot was emptied; 0 while the process runs or when the slot holds none.
int ClearEndedAppSlot(unsigned program);
