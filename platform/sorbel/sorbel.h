#pragma once
// Sorbel: the media-board data library that Tuner and Movix use for the media sources (folder and
// file lists, tags, the iPod). For now it has its entry point only.

// Starts the library for this process. The call is recorded in the unit log; the library does
// nothing more yet. 1, which the callers do not look at.
int SorbelInit();

namespace sorbel {

// How many times this process called SorbelInit.
int InitCallCount();

}  // namespace sorbel
