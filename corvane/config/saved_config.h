#pragma once
// A program handed the launcher a changed SystemConfig (NoticeMagic 0xA5A50100): the launcher fetches
// it, takes the user's settings into its master copy, redraws and reloads what they change, saves
// and publishes.

// 1 when a configuration was fetched and taken; 0 when none could be fetched (nothing changes).
int TakeSavedSystemConfig();
