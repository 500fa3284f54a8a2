// Off Windows there is no cleanup handler: nothing is registered, and a
// handler named anyway cannot be run.
#include "volume_caches.h"

namespace kestrune {

std::vector<CleanupHandler> registered_cleanup_handlers(std::string_view) { return {}; }

CleanupHandler read_cleanup_handler(const std::string& registry_key) {
    CleanupHandler handler;
    handler.registry_key = registry_key;
    handler.key = registry_key.substr(registry_key.find_last_of('\\') + 1);
    return handler;
}

bool needs_elevation(const CleanupHandler&) { return false; }

std::vector<HandlerRow> estimate_cleanup_handlers(const std::vector<CleanupHandler>& handlers,
                                                  const HandlerRunHooks& hooks) {
    std::vector<HandlerRow> rows;
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        if (hooks.starting) hooks.starting(i, handlers[i]);
        rows.push_back({handlers[i], EstimateState::failed});
    }
    return rows;
}

std::vector<HandlerPurge> purge_cleanup_handlers(const std::vector<CleanupHandler>& handlers,
                                                 const HandlerRunHooks&) {
    std::vector<HandlerPurge> purges;
    for (const CleanupHandler& handler : handlers) purges.push_back({handler, PurgeState::failed});
    return purges;
}

}  // namespace kestrune
