#include "game/shell/AppDelegate.h"

#include "engine/core/accessors.h"
#include "engine/core/audio.h"
#include "engine/core/director.h"
#include "engine/core/user_defaults.h"
#include "game/Scenes.h"
#include "game/shell/Globals.h"
#include "game/shell/GoogleAnalytics.h"

// The analytics tracking identifier is a build setting: the CMake cache variable PAVRELO_TRACKING_ID.
#ifndef PAVRELO_TRACKING_ID
#error "PAVRELO_TRACKING_ID is not defined; configure with CMake, which passes the cache variable of that name"
#endif

namespace {
constexpr float kFullVolume = 10.0f;  // the audio service treats anything above 1 as full volume
}

bool AppDelegate::didFinishLaunching() {
    GoogleAnalytics::setTrackerWithTrackingId(PAVRELO_TRACKING_ID);
    engine::Director& director = engine::director();
    director.setDesignResolution({768.0f, 1024.0f});
    // Both display keys are reset at every launch, whatever an earlier run stored.
    engine::defaults().setFloat("Scale_Ratio", 1.0f);
    engine::defaults().requestFlush();
    engine::defaults().setBool("Ad_Gravity_Bottom", false);
    engine::defaults().requestFlush();
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(First_Scene ? First_Scene() : Scenes::SplashActivity());
    return true;
}

void AppDelegate::didEnterBackground() {
    engine::director().pause();
    if (sound_On_Off == 1) {
        engine::audio().setMusicVolume(0.0f);
        engine::audio().setEffectsVolume(0.0f);
    }
}

void AppDelegate::willEnterForeground() {
    engine::director().resume();
    if (sound_On_Off == 1) {
        engine::audio().setMusicVolume(kFullVolume);
        engine::audio().setEffectsVolume(kFullVolume);
    }
}
