#pragma once
// Forbidden, written another way: media includes the SDL window.
#  include <engine/sdl/window.h>
