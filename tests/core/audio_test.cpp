/*
 * Drives a RecordingAudio through its calls and reads its event list back: one event per call, in
 * call order, with effect ids counting up from 1. Volumes are logged exactly as asked but read
 * back clamped to 0..1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/audio.h"

using engine::RecordingAudio;
using Op = RecordingAudio::Op;

TEST(RecordingAudio, RecordsEveryCallInOrderWithIdsFromOne) {
    RecordingAudio audio;
    audio.playMusic("Title.mp3", true);
    const unsigned first = audio.playEffect("Click.mp3");
    const unsigned second = audio.playEffect("Heart.mp3", true);
    audio.stopEffect(second);
    audio.stopAllEffects();
    audio.stopMusic();
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    // ASSERT ends the test on a wrong count, since the indexing below reaches e[5].
    ASSERT_EQ(audio.events().size(), 6u);
    const auto& e = audio.events();
    EXPECT_EQ(e[0].op, Op::PlayMusic);
    EXPECT_EQ(e[0].file, "Title.mp3");
    EXPECT_TRUE(e[0].loop);
    EXPECT_EQ(e[1].op, Op::PlayEffect);
    EXPECT_FALSE(e[1].loop);
    EXPECT_EQ(e[2].file, "Heart.mp3");
    EXPECT_TRUE(e[2].loop);
    EXPECT_EQ(e[2].id, 2u);
    EXPECT_EQ(e[3].op, Op::StopEffect);
    EXPECT_EQ(e[3].id, 2u);
    EXPECT_EQ(e[4].op, Op::StopAllEffects);
    EXPECT_EQ(e[5].op, Op::StopMusic);
    EXPECT_EQ(audio.currentMusic(), "");
}

TEST(RecordingAudio, VolumesAreRecordedAsAskedAndReadBackClamped) {
    struct Case {
        float requested, effective;
    };
    // 10 reads back as 1 and -2 as 0. NaN compares false with both limits, so it needs a result of
    // its own, which is 0.
    const Case cases[] = {{10.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        RecordingAudio audio;
        audio.setMusicVolume(c.requested);
        audio.setEffectsVolume(c.requested);
        EXPECT_EQ(audio.musicVolume(), c.effective) << c.requested;
        EXPECT_EQ(audio.effectsVolume(), c.effective) << c.requested;
        ASSERT_EQ(audio.events().size(), 2u);
        EXPECT_EQ(audio.events()[0].op, Op::MusicVolume);
        EXPECT_EQ(audio.events()[1].op, Op::EffectsVolume);
        // NaN is not equal to itself, so this check would fail even with the NaN recorded as
        // asked.
        if (!std::isnan(c.requested)) {
            EXPECT_EQ(audio.events()[1].volume, c.requested);
        }
    }
}
