// Allowed: a comment may name Engine::current() and media headers may be included.
#include "engine/media/font_cache.h"

// Forbidden: a native reaches the global engine.
void post() { auto& files = engine::Engine::current ().files(); }
