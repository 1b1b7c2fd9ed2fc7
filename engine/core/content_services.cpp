/*
 * Keeps one global, non-owning pointer to the services in use; binding replaces the previous
 * pointer, and binding null clears it.
 */
#include "engine/core/content_services.h"

#include <cassert>

namespace engine {

namespace {
ContentServices* g_bound = nullptr;
}  // namespace

ContentServices* boundContent() { return g_bound; }

void bindContent(ContentServices* services) { g_bound = services; }

Size boundDesignSize() {
    assert(g_bound && "a full-window node was made with no engine");
    return g_bound ? g_bound->designSize() : Size{};
}

}  // namespace engine
