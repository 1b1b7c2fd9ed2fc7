// Allowed: the SDL backend includes its own headers.
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/window.h"
