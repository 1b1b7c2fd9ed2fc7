// Allowed: the accessors reach the current engine.
Director& director() { return Engine::current().director(); }
