// Allowed: the headless backend draws with the SDL software renderer.
#include "engine/sdl/sdl_renderer.h"
