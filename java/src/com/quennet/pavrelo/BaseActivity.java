package com.quennet.pavrelo;

/** The base of the game's activity: full-screen adverts. */
public class BaseActivity {
    public static void showInterstitialAd() {
        HostRecord.add("showInterstitialAd", null);
    }
}
