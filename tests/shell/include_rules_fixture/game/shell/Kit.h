#pragma once
// Forbidden: the shell includes a menu.
#include "game/menus/Home.h"
