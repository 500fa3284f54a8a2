#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace kestrune::os {

// How long the calls that delete one file may go on before they are
// cancelled: ample for a slow disk, short enough that a file whose deletion
// waits for another program (the acknowledgment of an oplock break, which
// may never come) does not hold up the clean. The engine's tests shorten it.
inline std::chrono::milliseconds delete_time_limit = std::chrono::seconds(5);

// Bounds in time the synchronous calls that one thread makes between
// begin() and end(): from its own thread, the watchdog cancels them
// (CancelSynchronousIo) once they have gone on for longer than `limit`, or
// as soon as `stop` is requested. A cancelled call fails with
// ERROR_OPERATION_ABORTED; calls made later in the same stretch are
// cancelled too, until end().
class CallWatchdog {
public:
    CallWatchdog(std::chrono::milliseconds limit, std::stop_token stop);
    ~CallWatchdog();
    CallWatchdog(const CallWatchdog&) = delete;
    CallWatchdog& operator=(const CallWatchdog&) = delete;

    void begin();
    void end();
    // Whether calls of the current (or last) stretch were cancelled.
    bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }

private:
    void watch();

    const std::chrono::milliseconds limit_;
    const std::stop_token stop_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    bool active_ = false;
    std::chrono::steady_clock::time_point started_;
    std::atomic<bool> cancelled_ = false;
    HANDLE thread_ = nullptr;  // the bounded thread, with the right to cancel its calls
    DWORD thread_id_ = 0;
    std::thread watcher_;
    std::optional<std::stop_callback<std::function<void()>>> on_stop_;
};

// One bounded stretch of calls, for the scope it lives in.
class BoundedCalls {
public:
    explicit BoundedCalls(CallWatchdog& watchdog) : watchdog_(watchdog) { watchdog_.begin(); }
    ~BoundedCalls() { watchdog_.end(); }
    BoundedCalls(const BoundedCalls&) = delete;
    BoundedCalls& operator=(const BoundedCalls&) = delete;

private:
    CallWatchdog& watchdog_;
};

}  // namespace kestrune::os
