#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_types.h"

// Windows' own cleanups: the handlers registered under VolumeCaches (the
// previous installation, update leftovers, old driver packages and the
// like). Windows' own code deletes their files: this program only asks each
// handler, through its COM interface, how much it would free and to free it.
namespace kestrune {

inline constexpr std::string_view windows_cleanup_key = "windows_cleanup";

// Where the system's handlers are registered. Tests register their own below
// another key of the same form.
inline constexpr std::string_view volume_caches_key =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\VolumeCaches";

// The handler of a previous Windows installation (C:\Windows.old).
inline constexpr std::string_view previous_installation_handler = "Previous Installations";

// A registered handler, as its registry key tells.
struct CleanupHandler {
    std::string registry_key;  // the whole key, for example volume_caches_key + "\\Update Cleanup"
    std::string key;           // its last component
    std::string name;          // its display name (the key when it has none)
    std::string description;
    std::string clsid;  // the key's default value; empty when it has none
    friend bool operator==(const CleanupHandler&, const CleanupHandler&) = default;
};

// Handlers whose files the catalogue's own rows already count: their bytes
// would be counted twice. `reason` says which rows.
struct HandlerCountedElsewhere {
    std::string_view key;
    std::string_view reason;
};
const std::vector<HandlerCountedElsewhere>& handlers_counted_elsewhere();

// The handlers registered below `key` (a whole registry key under
// HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER), in the registry's order, without
// those counted elsewhere. Texts that are not valid are replaced; a key
// without a CLSID is listed (it cannot be sized). Empty off Windows.
std::vector<CleanupHandler> registered_cleanup_handlers(std::string_view key = volume_caches_key);

// The card of Windows' own cleanups: one subcategory per handler, with no
// folders. Its rows are handlers, never files.
Category windows_cleanup_category(const std::vector<CleanupHandler>& handlers);

// What became of asking a handler for its size.
enum class EstimateState : std::uint8_t {
    sized,        // it told its size
    nothing,      // it said it has nothing to clean now (S_FALSE): 0 bytes, it may still purge
    failed,       // it could not be created, or failed or refused a call
    needs_admin,  // it refused for want of an administrator's rights, which this program lacks
    timed_out,    // it ran past the time limit and was left behind on its thread
    stopped,      // the scan was stopped before or while it ran
};

// One row of the card: a handler and its estimate. Only a handler that told
// its size (or had nothing) can be checked.
struct HandlerRow {
    CleanupHandler handler;
    EstimateState state = EstimateState::failed;
    std::uint64_t size = 0;
    std::uint32_t error = 0;   // the HRESULT of a failed call, 0 otherwise
    bool needs_admin = false;  // needs_elevation(handler) when it was asked
    bool checkable() const { return state == EstimateState::sized || state == EstimateState::nothing; }
    friend bool operator==(const HandlerRow&, const HandlerRow&) = default;
};

enum class PurgeState : std::uint8_t {
    purged,       // the handler says it is done
    failed,       // it could not be created, or its Purge failed
    stopped,      // the clean was stopped before it or through its callback
    left_behind,  // asked to stop, it did not return; it goes on on its own thread
};

struct HandlerPurge {
    CleanupHandler handler;
    PurgeState state = PurgeState::failed;
    std::uint64_t freed = 0;  // as the handler last reported it
    std::uint32_t error = 0;
};

struct HandlerRunHooks {
    // Before each handler, with its place among them.
    std::function<void(std::size_t index, const CleanupHandler& handler)> starting;
    // While a handler purges: what it says it freed of how much.
    std::function<void(std::size_t index, std::uint64_t freed, std::uint64_t to_free)> purging;
    std::stop_token stop;
    // How long one handler may take to tell its size. Zero: the default
    // (cleanup_time_limit()).
    std::chrono::milliseconds time_limit{0};
};

// The time a handler may take to tell its size: three minutes, or the
// seconds in KESTRUNE_HANDLER_TIME_LIMIT.
std::chrono::milliseconds cleanup_time_limit();

// Asks each handler in turn, on a thread of its own that is a single-threaded
// COM apartment, to initialise for drive C: and tell its size. A handler that
// runs past the limit is left on that thread (which never keeps the program
// alive) and the next one gets a new thread. Off Windows every row fails.
std::vector<HandlerRow> estimate_cleanup_handlers(const std::vector<CleanupHandler>& handlers,
                                                  const HandlerRunHooks& hooks = {});

// Has each handler free what it holds, in order, the same way; no time
// limit (some take many minutes), but a stop goes to the handler through
// its callback, and one that does not return soon after is left behind.
std::vector<HandlerPurge> purge_cleanup_handlers(const std::vector<CleanupHandler>& handlers,
                                                 const HandlerRunHooks& hooks = {});

// "无法估算" and the like, for a row that has no size; empty for one that has.
std::string estimate_note(const HandlerRow& row);
// "已完成", "失败 (0x80004005)" and the like.
std::string purge_text(const HandlerPurge& purge);
std::string_view estimate_state_key(EstimateState state);
std::string_view purge_state_key(PurgeState state);

// The scan of the windows_cleanup category (scan_category hands it over):
// one row per subcategory, sized by its handler.
struct CategoryScan;
struct CategoryScanHooks;
CategoryScan scan_cleanup_category(const Category& category, const CategoryScanHooks& hooks);

// The handler a subcategory of that category stands for, read again from
// its registry key (the key alone when it is gone).
CleanupHandler subcategory_handler(const Subcategory& sub);
CleanupHandler read_cleanup_handler(const std::string& registry_key);

// Whether running the handler needs an administrator's rights that this
// program lacks.
bool needs_elevation(const CleanupHandler& handler);

}  // namespace kestrune
