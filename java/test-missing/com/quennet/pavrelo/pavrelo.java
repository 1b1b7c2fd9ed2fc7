package com.quennet.pavrelo;

/** An activity that lacks hideMore and getInstance: the game must skip them without a Java exception. */
public class pavrelo extends BaseActivity {
    private static final pavrelo instance = new pavrelo();

    private static pavrelo record(String method) {
        HostRecord.add(method, null);
        return instance;
    }

    public static pavrelo showMore() { return record("showMore"); }
    public static pavrelo mainScreenTrue() { return record("mainScreenTrue"); }
    public static pavrelo mainScreenFalse() { return record("mainScreenFalse"); }
}
