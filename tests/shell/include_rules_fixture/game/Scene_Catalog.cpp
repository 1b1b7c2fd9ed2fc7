// A catalog of two scenes, for the include check's own test.
#include "game/menus/Home.h"
#include "game/rooms/ward/Ward.h"
