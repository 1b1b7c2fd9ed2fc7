// Allowed: the game's start-up, where its globals live.
void Game_Renderer_Init() { engine::Engine& engine = engine::Engine::current(); }
