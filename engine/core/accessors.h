#pragma once
// The game's reach to the current engine's services (engine.h): the director, audio, clock, randomness,
// files, stored settings, notifications, texture cache, dispatchers and the backend's screenshots. A file
// that only calls these includes this header and the headers of the services it uses, not the engine.

#include <filesystem>

namespace engine {

class Audio;
class Clock;
class Director;
class Files;
class KeyDispatcher;
class Node;
class NotificationCenter;
class Random;
class TextureCache;
class TouchDispatcher;
class UserDefaults;

// Each asserts that an engine exists.
Director& director();
Audio& audio();
Clock& clock();
Random& random();
Files& files();
UserDefaults& defaults();
NotificationCenter& notifications();
TextureCache& textures();
TouchDispatcher& touches();
KeyDispatcher& keys();

// A picture of `root` (or of the running scene) through the backend's screenshotter (screenshot.h).
bool saveNodePng(const Node& root, int width, int height, const std::filesystem::path& file);
bool saveScenePng(const std::filesystem::path& file);

}  // namespace engine
