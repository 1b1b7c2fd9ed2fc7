/*
 * Scales the 768 x 1024 design space to the director's window, and holds the button pulse and the
 * back key's hand-over to the host.
 */
#include "game/shell/Scene_Frame.h"

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "game/shell/demoClass.h"

Frame_Scale Read_Frame_Scale() {
    Frame_Scale f;
    f.Win_Size = engine::director().winSize();
    f.Scale_X = f.Win_Size.width / 768.0f;
    f.Scale_Y = f.Win_Size.height / 1024.0f;
    return f;
}

Frame_Scale Read_Home_Frame_Scale() {
    Frame_Scale f;
    f.Win_Size = engine::director().winSize();
    // A 1536 x 1024 window gives (2 + 1) / 2 = 1.5 here; the next line reads that result, giving
    // (1.5 + 1) / 2 = 1.25.
    f.Scale_X = (f.Win_Size.width / 768.0f + f.Win_Size.height / 1024.0f) / 2.0f;
    f.Scale_Y = (f.Scale_X + f.Win_Size.height / 1024.0f) / 2.0f;
    return f;
}

void Run_Press_Pulse(engine::Node& item, float meanScale, float backX, float backY) {
    // Otherwise a second press within the 0.2 s pulse would leave two sequences driving one scale.
    item.stopAllActions();
    item.runAction(*engine::Sequence::make(engine::ScaleTo::make(0.1, meanScale * 0.8f),
                                           engine::ScaleTo::make(0.1, backX, backY)));
}

void Back_Key_To_Host() {
    engine::logInfo("Scene_Frame", "Open Web View......");
    demoClass::Back_Key_Handover();
    engine::logInfo("Scene_Frame", "Back Key Click");
}
