#include "game/shell/demoClass.h"

#include <charconv>
#include <optional>

#include "engine/core/accessors.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/user_defaults.h"
#include "game/shell/Globals.h"
#include "game/shell/Host_Bridge.h"
#include "game/shell/Host_Classes.h"

namespace {
constexpr std::string_view kTag = "demoClass";

void Call_Host(std::string_view cls, std::string_view method, std::string_view signature,
               std::optional<std::string_view> argument = std::nullopt) {
    if (Host_Bridge* host = Game_Host()) host->Call_Static({cls, method, signature, argument, kTag});
}

void Call_Activity(std::string_view method) { Call_Host(Host_Classes::Activity, method, Host_Classes::Activity_Getter); }

// The number atoi reads: leading white space, one optional sign, then the digits up to the first other
// character ("90", " +75", "90abc" and "90.5" all give their integer). Nullopt when no digit follows the
// sign ("--5"), or when the digits overflow an int, where atoi itself has no defined result.
std::optional<int> Parse_Like_Atoi(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    // from_chars would take a second '-' as the number's own sign.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits are read unsigned, so a value that only fits negated (INT_MIN) counts as overflow too.
    if (error != std::errc()) return std::nullopt;
    return negative ? -value : value;
}
}  // namespace

void demoClass::AISPromotion_ShowMoreButton() { Call_Activity("showMore"); }
void demoClass::AISPromotion_HideMoreButton() { Call_Activity("hideMore"); }
void demoClass::AISPromotion_ShowHomeScreenPopup(bool home) { Call_Activity(home ? "mainScreenTrue" : "mainScreenFalse"); }
void demoClass::ShowFullScreenAd() { Call_Host(Host_Classes::Base_Activity, "showInterstitialAd", Host_Classes::No_Args); }
void demoClass::Open_Share_Sheet() {
    Call_Host(Host_Classes::Share_Bridge, "SaveImageAndroidJNI", Host_Classes::String_Arg, std::string_view("Image_Save.png"));
}
void demoClass::Back_Key_Handover() { Call_Activity("getInstance"); }

void demoClass::ScaleMyView(std::string_view value) {
    // The host sends the height left to the scene beside the banner, in percent, read as atoi reads it.
    // Anything outside 1..100 would shrink the scene to nothing or flip it upside down, so it is refused and
    // the scene keeps its size.
    const std::optional<int> n = Parse_Like_Atoi(value);
    if (!n || *n < 1 || *n > 100) {
        engine::logWarning(kTag, "ScaleMyView: ignored \"%.*s\"; the host must send a percentage from 1 to 100",
                           static_cast<int>(value.size()), value.data());
        return;
    }
    ScalePixels = static_cast<float>(*n - 1);
    ScaleMyView_Global();
    engine::logInfo(kTag, "%d View Scale", *n);
}

void demoClass::saveShareCallback() { engine::logInfo(kTag, "Sharing Done"); }

void demoClass::ScaleMyView_Global() {
    engine::Scene* scene = engine::director().runningScene();
    if (!scene) {
        engine::logWarning(kTag, "ScaleMyView: no running scene to rescale");
        return;
    }
    float s = 0.0f;
    engine::Vec2 anchor;
    if (engine::defaults().getBool("Ad_Gravity_Bottom")) {
        anchor = {0.5f, 1.0f};
        s = ScalePixels / 100.0f + 0.01f;
    } else {
        engine::logInfo(kTag, "Scale :e %f", static_cast<double>(ScalePixels));
        anchor = {0.5f, 0.0f};
        s = -(ScalePixels / 100.0f) - 0.01f;
        if (s < 0.0f) s = -s;
    }
    // Guards direct callers that set ScalePixels themselves: a scale outside (0, 1] is never applied.
    if (!(s > 0.0f && s <= 1.0f + 1e-5f)) {
        engine::logWarning(kTag, "ScaleMyView: scale %f from ScalePixels %f is outside (0, 1]; nothing changed",
                           static_cast<double>(s), static_cast<double>(ScalePixels));
        return;
    }
    scene->setAnchor(anchor);
    engine::logInfo(kTag, "Scale : %f", static_cast<double>(s));
    if (s != scene->scaleY()) {
        scene->runAction(*engine::ScaleTo::make(0.5, 1.0f, s));
        engine::defaults().setFloat("Scale_Ratio", s);
        engine::defaults().requestFlush();
        engine::logInfo(kTag, "Scale : %f", static_cast<double>(engine::defaults().getFloat("Scale_Ratio")));
    }
}
