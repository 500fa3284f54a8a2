#include "os_watchdog_windows.h"

#include <algorithm>
#include <system_error>

namespace kestrune::os {
namespace {

// How often the watchdog looks at a stretch of calls, and how soon it
// cancels again when a cancellation fell between two calls of a stretch
// (it then finds nothing to cancel).
std::chrono::milliseconds look_interval(std::chrono::milliseconds limit) {
    return std::clamp(limit / 4, std::chrono::milliseconds(10), std::chrono::milliseconds(250));
}
constexpr std::chrono::milliseconds cancel_again_after(10);

// Once a stop is requested, the calls of a stretch are cancelled when it has
// gone on this long: a deletion that was about to end anyway ends as it
// would have, one that waits ends at once.
constexpr std::chrono::milliseconds stop_grace(100);

}  // namespace

CallWatchdog::CallWatchdog(std::chrono::milliseconds limit, std::stop_token stop)
    : limit_(limit), stop_(std::move(stop)) {
    try {
        watcher_ = std::thread([this] { watch(); });
    } catch (const std::system_error&) {
        // No thread to be had: the calls go unbounded, as they would
        // without a watchdog, rather than the clean not running at all.
    }
    // A stop reaches a waiting call at once, not at the next look.
    if (stop_.stop_possible())
        on_stop_.emplace(stop_, std::function<void()>([this] {
                             const std::lock_guard lock(mutex_);
                             wake_.notify_all();
                         }));
}

CallWatchdog::~CallWatchdog() {
    on_stop_.reset();
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
    if (thread_) CloseHandle(thread_);
}

void CallWatchdog::begin() {
    const std::lock_guard lock(mutex_);
    if (thread_id_ != GetCurrentThreadId()) {
        if (thread_) CloseHandle(thread_);
        thread_ = nullptr;
        HANDLE own = nullptr;
        // CancelSynchronousIo needs a real handle with THREAD_TERMINATE.
        if (DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &own,
                            THREAD_TERMINATE, FALSE, 0))
            thread_ = own;
        thread_id_ = GetCurrentThreadId();
    }
    active_ = true;
    started_ = std::chrono::steady_clock::now();
    cancelled_.store(false, std::memory_order_release);
}

void CallWatchdog::end() {
    const std::lock_guard lock(mutex_);
    active_ = false;
}

void CallWatchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        // A stretch is not told to the watchdog when it begins (that would
        // cost every file a wake-up): it is seen at the next look.
        if (!active_) {
            wake_.wait_for(lock, look_interval(limit_));
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        const auto deadline = started_ + (stop_.stop_requested() ? std::min(limit_, stop_grace) : limit_);
        if (now < deadline) {
            wake_.wait_until(lock, std::min(deadline, now + look_interval(limit_)));
            continue;
        }
        // Under the lock: the stretch cannot end, nor the next one begin,
        // while its calls are cancelled.
        cancelled_.store(true, std::memory_order_release);
        if (thread_) CancelSynchronousIo(thread_);
        wake_.wait_for(lock, cancel_again_after);
    }
}

}  // namespace kestrune::os
