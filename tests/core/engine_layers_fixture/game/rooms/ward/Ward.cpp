// Forbidden: a room reaches the global engine instead of the accessors.
#include "engine/core/accessors.h"

void Ward::play() { engine::Engine::current().audio().playEffect("ward.wav"); }
