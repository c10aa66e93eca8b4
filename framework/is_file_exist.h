#pragma once
#include <string_view>

// 1 when a search for the unit path (wildcards allowed: "\Storage card\*.*") finds a file or folder,
// else 0. The search is closed at once.
int IsFileExist(std::u16string_view path);
