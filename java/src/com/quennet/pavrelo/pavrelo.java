package com.quennet.pavrelo;

/** The game's activity: promotion pop-ups, the more-games button and the back key. */
public class pavrelo extends BaseActivity {
    private static final pavrelo instance = new pavrelo();

    private static pavrelo record(String method) {
        HostRecord.add(method, null);
        return instance;
    }

    public static pavrelo showMore() { return record("showMore"); }
    public static pavrelo hideMore() { return record("hideMore"); }
    public static pavrelo mainScreenTrue() { return record("mainScreenTrue"); }
    public static pavrelo mainScreenFalse() { return record("mainScreenFalse"); }
    /** The back key on the splash and home screens. */
    public static pavrelo getInstance() { return record("getInstance"); }
}
