package com.quennet.pavrelo;

import java.util.ArrayList;
import java.util.List;

/** What the game asked of the host, in order: "method" or "method:argument". Safe from any thread. */
public final class HostRecord {
    private static final List<String> calls = new ArrayList<>();

    private HostRecord() {}

    public static synchronized void add(String method, String argument) {
        calls.add(argument == null ? method : method + ":" + argument);
    }

    public static synchronized List<String> snapshot() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clear() {
        calls.clear();
    }
}
