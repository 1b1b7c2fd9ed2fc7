#pragma once
// The game's wrappers of the host services (promotion pop-ups, more-games button, adverts, share sheet,
// back-key hand-over) and the native callbacks of the share bridge.

#include <string_view>

class demoClass {
public:
    static void AISPromotion_ShowMoreButton();
    static void AISPromotion_HideMoreButton();
    static void AISPromotion_ShowHomeScreenPopup(bool home);
    static void ShowFullScreenAd();
    static void Open_Share_Sheet();
    // The back key on the splash and home screens, handed to the host.
    static void Back_Key_Handover();

    // Host to game (native callbacks; call on the main thread).
    static void ScaleMyView(std::string_view value);
    static void saveShareCallback();
    // Rescales the running scene for a banner advert, from ScalePixels and "Ad_Gravity_Bottom".
    static void ScaleMyView_Global();
};
