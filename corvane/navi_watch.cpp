/*
 * Gives WatchNaviProcess an empty body, so calling it changes nothing.
 */
#include "corvane/navi_watch.h"

void WatchNaviProcess() {}
