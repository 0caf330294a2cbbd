// Resources.h: the numbers of the predefined resource types.
#pragma once

#include "platform/Types.h"

// Integer resource types, given to FindResource as MAKEINTRESOURCE(RT_...).
constexpr WORD RT_CURSOR = 1;
constexpr WORD RT_BITMAP = 2;
constexpr WORD RT_ICON = 3;
constexpr WORD RT_MENU = 4;
constexpr WORD RT_DIALOG = 5;
constexpr WORD RT_STRING = 6;
constexpr WORD RT_GROUP_CURSOR = 12;
constexpr WORD RT_GROUP_ICON = 14;
