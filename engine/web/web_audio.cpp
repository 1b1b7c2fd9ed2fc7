/*
 * Turns the engine's audio calls into calls on `pavreloPage.audio`, which does the playing. A file
 * name is first resolved to a path through the engine's files, and without a path nothing is sent
 * to play. Effect ids are handed out here, and the clamped volumes are kept here too, so the
 * getters answer without asking the page.
 */
#include "engine/web/web_audio.h"

#include <emscripten/emscripten.h>

#include "engine/core/engine.h"

namespace engine::web {

namespace {

// clang-format off
EM_JS(void, audioPlayMusic, (const char* path, int loop), { pavreloPage.audio.playMusic(UTF8ToString(path), !!loop); });
EM_JS(void, audioStopMusic, (), { pavreloPage.audio.stopMusic(); });
EM_JS(void, audioMusicVolume, (float v), { pavreloPage.audio.setMusicVolume(v); });
// An unsigned argument reaches JavaScript as a signed 32-bit number: id 4294967295 would arrive as
// -1. The `>>> 0` makes it unsigned again, here and in audioStopEffect, so both name the same
// effect.
EM_JS(void, audioPlayEffect, (unsigned id, const char* path, int loop), {
    pavreloPage.audio.playEffect(id >>> 0, UTF8ToString(path), !!loop);
});
EM_JS(void, audioStopEffect, (unsigned id), { pavreloPage.audio.stopEffect(id >>> 0); });
EM_JS(void, audioStopAllEffects, (), { pavreloPage.audio.stopAllEffects(); });
EM_JS(void, audioEffectsVolume, (float v), { pavreloPage.audio.setEffectsVolume(v); });
EM_JS(void, audioPause, (int paused), { pavreloPage.audio.setPaused(!!paused); });
// clang-format on

}  // namespace

WebAudio::~WebAudio() {
    audioStopAllEffects();
    audioStopMusic();
}

std::string WebAudio::find(const std::string& file) {
    const auto path = engine_.files().find(file);
    if (!path) {
        engine_.reportMissingAsset(file);
        return {};
    }
    return path->string();
}

void WebAudio::playMusic(const std::string& file, bool loop) {
    // Stopped before the lookup, so a missing file leaves silence and not the previous track.
    audioStopMusic();
    const std::string path = find(file);
    if (!path.empty()) audioPlayMusic(path.c_str(), loop ? 1 : 0);
}

void WebAudio::stopMusic() { audioStopMusic(); }

void WebAudio::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    audioMusicVolume(musicVolume_);
}

unsigned WebAudio::playEffect(const std::string& file, bool loop) {
    // The id is used up before the lookup: a missing file still gives the caller a non-zero id.
    const unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // ids are never 0
    const std::string path = find(file);
    if (!path.empty()) audioPlayEffect(id, path.c_str(), loop ? 1 : 0);
    return id;
}

void WebAudio::stopEffect(unsigned id) {
    if (id != 0) audioStopEffect(id);
}

void WebAudio::stopAllEffects() { audioStopAllEffects(); }

void WebAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    audioEffectsVolume(effectsVolume_);
}

void WebAudio::pause() { audioPause(1); }
void WebAudio::resume() { audioPause(0); }

}  // namespace engine::web
