/*
 * Keeps the current host in one unowned pointer, null until set.
 */
#include "game/shell/Host_Bridge.h"

namespace {
Host_Bridge* g_host = nullptr;
}

void Set_Game_Host(Host_Bridge* host) { g_host = host; }
Host_Bridge* Game_Host() { return g_host; }
