// Forbidden: the GLES renderer reaches into the SDL backend.
#include "engine/gles/draw.h"

#include "engine/media/text_cache.h"
#include "engine/sdl/sdl_renderer.h"
