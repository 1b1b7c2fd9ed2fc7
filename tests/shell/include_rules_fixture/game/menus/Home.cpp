// Forbidden: a menu includes a room.
#include "game/menus/Home.h"
#include "game/rooms/ward/Ward.h"
