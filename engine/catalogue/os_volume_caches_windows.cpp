// Windows' cleanup handlers, run the way the system's own Disk Cleanup runs
// them: each one is an in-process COM object, created, called and released
// on a thread that is a single-threaded apartment. Nothing is marshalled
// between apartments (Wine has no proxy for these interfaces, and a handler
// made in a multithreaded apartment does not load there).
//
// A handler is foreign code inside this process. What can be guarded is:
// its answers (every HRESULT, every text it hands back, which may be
// missing, unterminated within reason or not valid UTF-16), its time (a
// limit per estimate, a stop through its callback, and a thread of its own
// that is left behind when it does not return), and the C++ side (no
// exception crosses into it). What cannot be guarded is a handler that
// crashes: an access violation inside it ends this program, as it would end
// any program that loads it.
#include <windows.h>

#include <emptyvc.h>
#include <objbase.h>
#include <shlwapi.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <thread>

#include "native_text.h"
#include "volume_caches.h"

namespace kestrune {
namespace {

using Clock = std::chrono::steady_clock;

// A handler's texts are shown and written out as UTF-8: an unpaired
// surrogate or a control character becomes U+FFFD, and a text that runs on
// past 4096 characters is cut there.
std::string display_text(const wchar_t* text) {
    if (!text) return {};
    std::size_t length = 0;
    while (length < 4096 && text[length]) ++length;
    std::wstring clean(text, length);
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const wchar_t c = clean[i];
        const bool high = c >= 0xD800 && c < 0xDC00;
        const bool low = c >= 0xDC00 && c < 0xE000;
        if (high && i + 1 < clean.size() && clean[i + 1] >= 0xDC00 && clean[i + 1] < 0xE000) {
            ++i;
            continue;
        }
        if (high || low || (c < 0x20 && c != L'\n') || c == 0x7F) clean[i] = 0xFFFD;
    }
    std::string out = wtf8_from_utf16(std::wstring_view(clean));
    // Neither leading nor trailing blanks.
    const std::size_t first = out.find_first_not_of(" \n");
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(" \n") - first + 1);
}

std::wstring wide(std::string_view text) { return utf16_from_wtf8<wchar_t>(text); }

struct RegistryPath {
    HKEY root = nullptr;
    std::wstring subkey;
};

RegistryPath split_key(std::string_view key) {
    constexpr std::string_view roots[] = {"HKEY_LOCAL_MACHINE\\", "HKEY_CURRENT_USER\\"};
    for (std::size_t r = 0; r < 2; ++r)
        if (key.substr(0, roots[r].size()) == roots[r])
            return {r == 0 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, wide(key.substr(roots[r].size()))};
    return {};
}

class RegKey {
public:
    explicit RegKey(std::string_view key) {
        const RegistryPath path = split_key(key);
        if (!path.root || RegOpenKeyExW(path.root, path.subkey.c_str(), 0, KEY_READ | KEY_WOW64_64KEY,
                                        &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~RegKey() {
        if (key_) RegCloseKey(key_);
    }
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    HKEY get() const { return key_; }

    // A text value (the default one for an empty name); resource references
    // ("@file.dll,-123") are resolved. Empty when it is missing or no text.
    std::string text(const wchar_t* name) const {
        if (!key_) return {};
        DWORD type = 0;
        DWORD bytes = 0;
        if (RegQueryValueExW(key_, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS) return {};
        if ((type != REG_SZ && type != REG_EXPAND_SZ) || bytes > 65536) return {};
        std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
        if (RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes) !=
            ERROR_SUCCESS)
            return {};
        value.resize(bytes / sizeof(wchar_t));
        while (!value.empty() && value.back() == L'\0') value.pop_back();
        if (value.size() > 1 && value[0] == L'@') {
            wchar_t resolved[1024] = {};
            if (SHLoadIndirectString(value.c_str(), resolved, 1024, nullptr) != S_OK) return {};
            return display_text(resolved);
        }
        return display_text(value.c_str());
    }

private:
    HKEY key_ = nullptr;
};

bool process_elevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool ok = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    CloseHandle(token);
    return ok && elevation.TokenIsElevated;
}

// The system's handlers that work on system files: Disk Cleanup offers them
// only once it runs as an administrator.
bool system_files_handler(std::string_view key) {
    constexpr std::string_view keys[] = {
        "Previous Installations",    "Update Cleanup",          "Device Driver Packages",
        "Windows Upgrade Log Files", "Service Pack Cleanup",    "Windows ESD installation files",
        "Temporary Setup Files",     "Upgrade Discarded Files", "Setup Log Files",
        "Windows Defender",          "Language Pack",           "Windows Reset Log Files",
        "Old ChkDsk Files",          "Content Indexer Cleaner", "Feedback Hub Archive log files",
    };
    for (std::string_view known : keys)
        if (CompareStringOrdinal(wide(known).c_str(), -1, wide(key).c_str(), -1, TRUE) == CSTR_EQUAL)
            return true;
    return false;
}

// --- The apartment thread -------------------------------------------------

// What one call of a handler leaves for the thread that waits on it. Shared
// with the apartment thread, which may finish long after the waiter gave up.
struct Job {
    std::mutex mutex;
    std::condition_variable done_cv;
    bool done = false;
    std::stop_token stop;
    std::atomic<std::uint64_t> freed{0};
    std::atomic<std::uint64_t> to_free{0};
    std::atomic<bool> called_back{false};
    // Results.
    HRESULT init = E_FAIL;
    HRESULT size_call = E_FAIL;
    HRESULT purge_call = E_FAIL;
    bool created = false;
    std::uint64_t size = 0;
    std::string name;
    std::string description;
};

// The callback a handler reports through: it records what it hears and
// answers E_ABORT once a stop is requested. COM interfaces have no virtual
// destructor: Release deletes the object as what it is.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Callback final : public IEmptyVolumeCacheCallBack {
public:
    explicit Callback(std::shared_ptr<Job> job) : job_(std::move(job)) {}
    HRESULT WINAPI QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IEmptyVolumeCacheCallBack)) {
            *out = static_cast<IEmptyVolumeCacheCallBack*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return ++refs_; }
    ULONG WINAPI Release() override {
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }
    HRESULT WINAPI ScanProgress(DWORDLONG used, DWORD, LPCWSTR) override {
        job_->called_back = true;
        job_->freed = used;
        return job_->stop.stop_requested() ? E_ABORT : S_OK;
    }
    HRESULT WINAPI PurgeProgress(DWORDLONG freed, DWORDLONG to_free, DWORD, LPCWSTR) override {
        job_->called_back = true;
        job_->freed = freed;
        job_->to_free = to_free;
        return job_->stop.stop_requested() ? E_ABORT : S_OK;
    }

private:
    std::shared_ptr<Job> job_;
    std::atomic<ULONG> refs_{1};
};
#pragma GCC diagnostic pop

// A thread that is a single-threaded apartment and runs the tasks given to
// it in order, pumping its messages between them (a handler may post to
// windows of its own). Left behind, it ends once its task returns, if ever.
class ApartmentThread {
public:
    ApartmentThread() : state_(std::make_shared<State>()) {
        state_->wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        std::thread([state = state_] { run(*state); }).detach();
    }
    ~ApartmentThread() { leave(); }
    ApartmentThread(const ApartmentThread&) = delete;
    ApartmentThread& operator=(const ApartmentThread&) = delete;

    void post(std::function<void()> task) {
        {
            const std::lock_guard lock(state_->mutex);
            state_->tasks.push_back(std::move(task));
        }
        SetEvent(state_->wake);
    }
    // Tells the thread to end after its current task.
    void leave() {
        {
            const std::lock_guard lock(state_->mutex);
            state_->leaving = true;
        }
        SetEvent(state_->wake);
    }

private:
    struct State {
        std::mutex mutex;
        std::deque<std::function<void()>> tasks;
        bool leaving = false;
        HANDLE wake = nullptr;
        ~State() {
            if (wake) CloseHandle(wake);
        }
    };

    static void run(State& state) {
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        for (;;) {
            std::function<void()> task;
            {
                const std::lock_guard lock(state.mutex);
                if (!state.tasks.empty()) {
                    task = std::move(state.tasks.front());
                    state.tasks.pop_front();
                } else if (state.leaving) {
                    break;
                }
            }
            if (task) {
                task();
                continue;
            }
            MsgWaitForMultipleObjectsEx(1, &state.wake, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        if (SUCCEEDED(com)) CoUninitialize();
    }

    std::shared_ptr<State> state_;
};

// Holds a COM pointer and releases it.
template <class T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr() {
        if (p) p->Release();
    }
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
};

void take_text(LPWSTR& text, std::string& into) {
    if (!text) return;
    into = display_text(text);
    CoTaskMemFree(text);
    text = nullptr;
}

enum class Call : std::uint8_t { estimate, purge };

// Runs on the apartment thread: creates the handler, initialises it for
// drive C:, asks its size and (for a purge) has it purge, then deactivates
// and releases it. Every result goes into `job`.
void call_handler(const CleanupHandler& handler, Call call, const std::shared_ptr<Job>& job) {
    const RegKey key(handler.registry_key);
    const std::string clsid_text = key.text(L"");
    CLSID clsid{};
    if (clsid_text.empty()) {
        job->init = REGDB_E_CLASSNOTREG;
        return;
    }
    if (FAILED(job->init = CLSIDFromString(wide(clsid_text).c_str(), &clsid))) return;
    ComPtr<IEmptyVolumeCache> cache;
    job->init = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IEmptyVolumeCache,
                                 reinterpret_cast<void**>(&cache.p));
    if (FAILED(job->init) || !cache.p) {
        if (SUCCEEDED(job->init)) job->init = E_NOINTERFACE;
        cache.p = nullptr;
        return;
    }
    job->created = true;
    ComPtr<IEmptyVolumeCache2> cache2;
    if (FAILED(cache.p->QueryInterface(IID_IEmptyVolumeCache2, reinterpret_cast<void**>(&cache2.p))))
        cache2.p = nullptr;
    LPWSTR name = nullptr;
    LPWSTR description = nullptr;
    LPWSTR button = nullptr;
    DWORD flags = 0;
    const std::wstring key_name = wide(handler.key);
    if (cache2.p)
        job->init = cache2.p->InitializeEx(key.get(), L"C:\\", key_name.c_str(), &name, &description, &button,
                                           &flags);
    else job->init = cache.p->Initialize(key.get(), L"C:\\", &name, &description, &flags);
    take_text(name, job->name);
    take_text(description, job->description);
    if (button) CoTaskMemFree(button);
    // S_FALSE is the handler's word that it has nothing now; it is still
    // asked to purge, as some purge even so.
    const bool nothing = job->init == S_FALSE;
    if (SUCCEEDED(job->init) && !(nothing && call == Call::estimate)) {
        ComPtr<IEmptyVolumeCacheCallBack> callback;
        callback.p = new Callback(job);
        DWORDLONG used = 0;
        job->size_call = cache.p->GetSpaceUsed(&used, callback.p);
        job->size = used;
        if (call == Call::purge && job->size_call != E_ABORT && !job->stop.stop_requested())
            job->purge_call =
                cache.p->Purge(SUCCEEDED(job->size_call) && used > 0 ? used : ~DWORDLONG{0}, callback.p);
        else if (call == Call::purge) job->purge_call = E_ABORT;
    }
    if (SUCCEEDED(job->init)) {
        DWORD deactivate_flags = 0;
        cache.p->Deactivate(&deactivate_flags);
    }
}

// Runs handlers one after the other on an apartment thread, waiting for each
// as long as it may take; one that overstays is left behind with its thread.
class HandlerRunner {
public:
    explicit HandlerRunner(const HandlerRunHooks& hooks) : hooks_(hooks) {}

    struct Finished {
        std::shared_ptr<Job> job;
        bool returned = false;   // false: left behind
        bool timed_out = false;  // left behind at the time limit (not at a stop)
    };

    Finished run(std::size_t index, const CleanupHandler& handler, Call call,
                 std::optional<std::chrono::milliseconds> limit) {
        if (!thread_) thread_ = std::make_unique<ApartmentThread>();
        auto job = std::make_shared<Job>();
        job->stop = hooks_.stop;
        thread_->post([handler, call, job] {
            try {
                call_handler(handler, call, job);
            } catch (...) {
                // Nothing of ours may throw into the apartment's loop.
                job->init = FAILED(job->init) ? job->init : E_OUTOFMEMORY;
            }
            const std::lock_guard lock(job->mutex);
            job->done = true;
            job->done_cv.notify_all();
        });
        const Clock::time_point deadline = limit ? Clock::now() + *limit : Clock::time_point::max();
        std::optional<Clock::time_point> stop_deadline;
        std::uint64_t reported = ~std::uint64_t{0};
        std::unique_lock lock(job->mutex);
        for (;;) {
            if (job->done_cv.wait_for(lock, std::chrono::milliseconds(50), [&] { return job->done; }))
                return {job, true, false};
            lock.unlock();
            const std::uint64_t freed = job->freed;
            if (call == Call::purge && hooks_.purging && freed != reported) {
                reported = freed;
                hooks_.purging(index, freed, job->to_free);
            }
            lock.lock();
            const Clock::time_point now = Clock::now();
            if (now >= deadline) break;
            // A stopped handler hears it at its next callback; one that
            // does not return a few seconds after is left behind.
            if (hooks_.stop.stop_requested()) {
                if (!stop_deadline) stop_deadline = now + std::chrono::seconds(3);
                else if (now >= *stop_deadline) break;
            }
        }
        lock.unlock();
        thread_->leave();
        thread_.reset();  // the next handler gets a new thread
        return {job, false, !hooks_.stop.stop_requested()};
    }

private:
    const HandlerRunHooks& hooks_;
    std::unique_ptr<ApartmentThread> thread_;
};

void take_texts(CleanupHandler& handler, const Job& job) {
    if (!job.name.empty()) handler.name = job.name;
    if (!job.description.empty()) handler.description = job.description;
}

}  // namespace

CleanupHandler read_cleanup_handler(const std::string& registry_key) {
    CleanupHandler handler;
    handler.registry_key = registry_key;
    handler.key = registry_key.substr(registry_key.find_last_of('\\') + 1);
    const RegKey key(registry_key);
    handler.clsid = key.text(L"");
    handler.name = key.text(L"Display");
    if (handler.name.empty()) handler.name = display_text(wide(handler.key).c_str());
    handler.description = key.text(L"Description");
    return handler;
}

std::vector<CleanupHandler> registered_cleanup_handlers(std::string_view key) {
    std::vector<CleanupHandler> handlers;
    const RegKey root(key);
    if (!root.get()) return handlers;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD length = 256;
        const LSTATUS status =
            RegEnumKeyExW(root.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_MORE_DATA) continue;  // no handler has a key name that long
        if (status != ERROR_SUCCESS) break;
        const std::string subkey = wtf8_from_utf16(std::wstring_view(name, length));
        bool counted = false;
        for (const HandlerCountedElsewhere& elsewhere : handlers_counted_elsewhere())
            counted = counted ||
                      CompareStringOrdinal(wide(elsewhere.key).c_str(), -1, name, -1, TRUE) == CSTR_EQUAL;
        if (counted) continue;
        handlers.push_back(read_cleanup_handler(std::string(key) + "\\" + subkey));
    }
    return handlers;
}

bool needs_elevation(const CleanupHandler& handler) {
    static const bool elevated = process_elevated();
    return !elevated && system_files_handler(handler.key);
}

std::vector<HandlerRow> estimate_cleanup_handlers(const std::vector<CleanupHandler>& handlers,
                                                  const HandlerRunHooks& hooks) {
    std::vector<HandlerRow> rows;
    rows.reserve(handlers.size());
    HandlerRunner runner(hooks);
    const std::chrono::milliseconds limit =
        hooks.time_limit.count() > 0 ? hooks.time_limit : cleanup_time_limit();
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        HandlerRow row{handlers[i]};
        row.needs_admin = needs_elevation(handlers[i]);
        if (hooks.stop.stop_requested()) {
            row.state = EstimateState::stopped;
            rows.push_back(std::move(row));
            continue;
        }
        if (hooks.starting) hooks.starting(i, handlers[i]);
        const HandlerRunner::Finished finished = runner.run(i, handlers[i], Call::estimate, limit);
        const Job& job = *finished.job;
        if (!finished.returned) {
            row.state = finished.timed_out ? EstimateState::timed_out : EstimateState::stopped;
        } else {
            take_texts(row.handler, job);
            const HRESULT failure = FAILED(job.init) ? job.init : job.size_call;
            if (job.init == S_FALSE) {
                row.state = EstimateState::nothing;
            } else if (SUCCEEDED(job.init) && SUCCEEDED(job.size_call)) {
                row.state = EstimateState::sized;
                row.size = job.size;
            } else if (failure == E_ABORT && hooks.stop.stop_requested()) {
                row.state = EstimateState::stopped;
            } else {
                row.error = static_cast<std::uint32_t>(failure);
                row.state = failure == E_ACCESSDENIED && row.needs_admin ? EstimateState::needs_admin
                                                                         : EstimateState::failed;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<HandlerPurge> purge_cleanup_handlers(const std::vector<CleanupHandler>& handlers,
                                                 const HandlerRunHooks& hooks) {
    std::vector<HandlerPurge> purges;
    purges.reserve(handlers.size());
    HandlerRunner runner(hooks);
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        HandlerPurge purge{handlers[i]};
        if (hooks.stop.stop_requested()) {
            purge.state = PurgeState::stopped;
            purges.push_back(std::move(purge));
            continue;
        }
        if (hooks.starting) hooks.starting(i, handlers[i]);
        const HandlerRunner::Finished finished = runner.run(i, handlers[i], Call::purge, std::nullopt);
        const Job& job = *finished.job;
        purge.freed = job.freed;
        if (!finished.returned) {
            purge.state = PurgeState::left_behind;
        } else {
            take_texts(purge.handler, job);
            const HRESULT failure = FAILED(job.init) ? job.init : job.purge_call;
            if (SUCCEEDED(job.init) && SUCCEEDED(job.purge_call)) {
                purge.state = PurgeState::purged;
            } else if (failure == E_ABORT && hooks.stop.stop_requested()) {
                purge.state = PurgeState::stopped;
            } else {
                purge.state = PurgeState::failed;
                purge.error = static_cast<std::uint32_t>(failure);
            }
        }
        purges.push_back(std::move(purge));
    }
    return purges;
}

}  // namespace kestrune
