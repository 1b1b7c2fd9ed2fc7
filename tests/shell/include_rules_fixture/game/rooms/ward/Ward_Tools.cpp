// Allowed: a room file includes its own scene header and shell headers.
#include "game/rooms/ward/Ward.h"
#include "game/shell/Kit.h"
