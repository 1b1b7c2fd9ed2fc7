package com.quennet.pavrelo;

/** Screen analytics. */
public final class GoogleAnalyticsBridge {
    private GoogleAnalyticsBridge() {}

    public static void setTrackerWithTrackingId(String id) {
        HostRecord.add("setTrackerWithTrackingId", id);
    }

    public static void sendScreen(String name) {
        HostRecord.add("sendScreen", name);
    }
}
