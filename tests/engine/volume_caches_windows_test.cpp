// Windows' own cleanup handlers, run for real: the test handler DLL
// (tests/wine/test_volume_cache.cpp) is registered for this user alone, below
// a VolumeCaches key of the test's own, never the system's.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stop_token>

#include "category_scan.h"
#include "clean_plan.h"
#include "clean_worker.h"
#include "native_text.h"
#include "recording_events.h"
#include "temp_tree.h"
#include "utf8_text.h"
#include "volume_caches.h"

namespace kestrune {
namespace {

using testing::TempTree;

constexpr wchar_t test_clsid[] = L"{6B1E4F52-93C1-4D0E-9A55-1E2F7C3D4A01}";
// The same handler without IEmptyVolumeCache2: it is initialised through Initialize.
constexpr wchar_t old_clsid[] = L"{6B1E4F52-93C1-4D0E-9A55-1E2F7C3D4A02}";

std::wstring wide(std::string_view text) { return utf16_from_wtf8<wchar_t>(text); }

void set_text(HKEY key, const wchar_t* name, const std::wstring& value) {
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

HKEY create_key(const std::wstring& path, HKEY root = HKEY_CURRENT_USER) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    return key;
}

// One registered handler: its key's name, its default value (the CLSID),
// its Behaviour, whether it gets a fixture folder, and a Display value.
struct Registration {
    std::string key;
    std::wstring clsid;
    std::wstring behaviour;
    int files = 0;  // of 1000 bytes each in its folder
    std::wstring display = {};
};

const Registration registrations[] = {
    {"sizes", test_clsid, L"sizes", 3, L"大小正常"},
    {"nothing", test_clsid, L"nothing", 2},
    {"init_fails", test_clsid, L"init_fails", 2},
    {"hangs", test_clsid, L"hangs", 1},
    {"after_hang", test_clsid, L"sizes", 4},
    {"bad_texts", test_clsid, L"bad_texts", 1},
    {"slow_purge", test_clsid, L"slow_purge", 5},
    {"missing_class", L"{0BADC0DE-0000-4000-8000-000000000001}", L"sizes", 1},
    {"not_a_clsid", L"no such class", L"sizes", 1},
    {"no_clsid", L"", L"sizes", 1},
    {"old_interface", old_clsid, L"sizes", 2},
    // Counted by the catalogue's own rows: never listed.
    {"Thumbnail Cache", test_clsid, L"sizes", 1},
};

class CleanupHandlers : public ::testing::Test {
protected:
    void SetUp() override {
        base_ = L"Software\\KestruneTest-" + std::to_wstring(GetCurrentProcessId());
        key_ = "HKEY_CURRENT_USER\\Software\\KestruneTest-" + std::to_string(GetCurrentProcessId()) +
               "\\VolumeCaches";
        wchar_t exe[MAX_PATH];
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring dll(exe);
        dll = dll.substr(0, dll.find_last_of(L'\\') + 1) + L"test_volume_cache.dll";
        // Per-user COM registration; the server is the test DLL beside this
        // program. Wine looks classes up for the machine only: there (in the
        // test's own prefix) the class goes there too.
        class_keys_ = {std::wstring(L"Software\\Classes\\CLSID\\") + test_clsid,
                       std::wstring(L"Software\\Classes\\CLSID\\") + old_clsid};
        wine_ = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
        for (const std::wstring& class_key : class_keys_)
            for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
                if (root == HKEY_LOCAL_MACHINE && !wine_) continue;
                HKEY server = create_key(class_key + L"\\InprocServer32", root);
                set_text(server, L"", dll);
                set_text(server, L"ThreadingModel", L"Apartment");
                RegCloseKey(server);
            }
        for (const Registration& r : registrations) {
            HKEY key = create_key(base_ + L"\\VolumeCaches\\" + wide(r.key));
            if (!r.clsid.empty()) set_text(key, L"", r.clsid);
            set_text(key, L"Behaviour", r.behaviour);
            if (!r.display.empty()) set_text(key, L"Display", r.display);
            for (int f = 0; f < r.files; ++f) tree_.file(r.key + "/f" + std::to_string(f), 1000);
            set_text(key, L"Folder", tree_.at(r.key).wstring());
            RegCloseKey(key);
        }
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
        for (const std::wstring& class_key : class_keys_) {
            RegDeleteTreeW(HKEY_CURRENT_USER, class_key.c_str());
            if (wine_) RegDeleteTreeW(HKEY_LOCAL_MACHINE, class_key.c_str());
        }
    }

    std::map<std::string, CleanupHandler> by_key() const {
        std::map<std::string, CleanupHandler> handlers;
        for (const CleanupHandler& h : registered_cleanup_handlers(key_)) handlers[h.key] = h;
        return handlers;
    }
    std::vector<CleanupHandler> handlers(std::initializer_list<const char*> keys) const {
        const auto all = by_key();
        std::vector<CleanupHandler> chosen;
        for (const char* key : keys) chosen.push_back(all.at(key));
        return chosen;
    }
    std::size_t files_left(const std::string& key) const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(tree_.at(key))) ++count;
        return count;
    }

    TempTree tree_;
    std::wstring base_;
    std::vector<std::wstring> class_keys_;
    bool wine_ = false;
    std::string key_;
    HandlerRunHooks quick_ = [] {
        HandlerRunHooks hooks;
        hooks.time_limit = std::chrono::milliseconds(1500);
        return hooks;
    }();
};

TEST_F(CleanupHandlers, ListsEveryRegisteredKeyButThoseCountedElsewhere) {
    const auto all = by_key();
    EXPECT_EQ(all.size(), std::size(registrations) - 1);
    EXPECT_FALSE(all.contains("Thumbnail Cache"));
    EXPECT_EQ(all.at("sizes").name, "大小正常");
    EXPECT_EQ(all.at("nothing").name, "nothing");  // no Display value: the key
    EXPECT_EQ(all.at("no_clsid").clsid, "");
    EXPECT_EQ(all.at("sizes").registry_key, key_ + "\\sizes");
    EXPECT_TRUE(registered_cleanup_handlers(key_ + "-missing").empty());
    EXPECT_TRUE(registered_cleanup_handlers("HKEY_NOWHERE\\x").empty());
}

TEST_F(CleanupHandlers, EstimatesEachHandlerOrSaysWhyNot) {
    struct Expected {
        const char* key;
        EstimateState state;
        std::uint64_t size;
        std::uint32_t error;
    };
    const Expected table[] = {
        {"sizes", EstimateState::sized, 3000, 0},
        {"nothing", EstimateState::nothing, 0, 0},
        {"init_fails", EstimateState::failed, 0, static_cast<std::uint32_t>(E_FAIL)},
        {"hangs", EstimateState::timed_out, 0, 0},
        // The handler after one that hangs runs on a new thread.
        {"after_hang", EstimateState::sized, 4000, 0},
        {"missing_class", EstimateState::failed, 0, static_cast<std::uint32_t>(REGDB_E_CLASSNOTREG)},
        {"not_a_clsid", EstimateState::failed, 0, static_cast<std::uint32_t>(CO_E_CLASSSTRING)},
        {"no_clsid", EstimateState::failed, 0, static_cast<std::uint32_t>(REGDB_E_CLASSNOTREG)},
        {"bad_texts", EstimateState::sized, 1000, 0},
        {"old_interface", EstimateState::sized, 2000, 0},
    };
    std::vector<CleanupHandler> chosen;
    for (const Expected& e : table) chosen.push_back(by_key().at(e.key));
    std::vector<std::string> started;
    HandlerRunHooks hooks = quick_;
    hooks.starting = [&](std::size_t, const CleanupHandler& h) { started.push_back(h.key); };
    const std::vector<HandlerRow> rows = estimate_cleanup_handlers(chosen, hooks);
    ASSERT_EQ(rows.size(), std::size(table));
    EXPECT_EQ(started.size(), std::size(table));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(std::string(table[i].key) + " error " + std::to_string(rows[i].error));
        EXPECT_EQ(rows[i].state, table[i].state);
        EXPECT_EQ(rows[i].size, table[i].size);
        if (table[i].error) {
            EXPECT_EQ(rows[i].error, table[i].error);
        }
        EXPECT_EQ(rows[i].checkable(),
                  table[i].state == EstimateState::sized || table[i].state == EstimateState::nothing);
        EXPECT_EQ(estimate_note(rows[i]).empty(), rows[i].checkable());
        EXPECT_TRUE(is_utf8(rows[i].handler.name));
        EXPECT_TRUE(is_utf8(rows[i].handler.description));
    }
    // Texts from the handler replace the registry's; bad ones are made shown.
    EXPECT_EQ(rows[0].handler.name, "测试清理项 sizes");
    EXPECT_EQ(rows[8].handler.name, "坏\uFFFD名\uFFFD\uFFFD");   // BEL and tab too
    EXPECT_EQ(rows[8].handler.description.size(), 4096u * 3);    // cut at 4096 characters of 3 bytes
    EXPECT_EQ(rows[9].handler.name, "测试清理项 (Initialize)");  // through the older interface
    EXPECT_EQ(files_left("sizes"), 3u);                          // an estimate deletes nothing
}

TEST_F(CleanupHandlers, AStoppedEstimateAsksNoFurtherHandler) {
    std::stop_source stop;
    HandlerRunHooks hooks = quick_;
    hooks.stop = stop.get_token();
    hooks.starting = [&](std::size_t index, const CleanupHandler&) {
        if (index == 1) stop.request_stop();
    };
    const auto rows = estimate_cleanup_handlers(handlers({"sizes", "after_hang", "slow_purge"}), hooks);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].state, EstimateState::sized);
    // Its callback answered E_ABORT.
    EXPECT_EQ(rows[1].state, EstimateState::stopped);
    EXPECT_EQ(rows[2].state, EstimateState::stopped);
    EXPECT_FALSE(rows[2].checkable());
}

TEST_F(CleanupHandlers, PurgesOnlyTheHandlersGiven) {
    std::vector<std::pair<std::size_t, std::uint64_t>> progress;
    HandlerRunHooks hooks;
    hooks.purging = [&](std::size_t index, std::uint64_t freed, std::uint64_t) {
        progress.emplace_back(index, freed);
    };
    const auto purges = purge_cleanup_handlers(
        handlers({"sizes", "nothing", "init_fails", "missing_class", "old_interface"}), hooks);
    ASSERT_EQ(purges.size(), 5u);
    EXPECT_EQ(purges[4].state, PurgeState::purged);
    EXPECT_EQ(files_left("old_interface"), 0u);
    EXPECT_EQ(purges[0].state, PurgeState::purged);
    EXPECT_EQ(purges[0].freed, 3000u);
    // S_FALSE from InitializeEx: it purges even so.
    EXPECT_EQ(purges[1].state, PurgeState::purged);
    EXPECT_EQ(purges[2].state, PurgeState::failed);
    EXPECT_EQ(purges[2].error, static_cast<std::uint32_t>(E_FAIL));
    EXPECT_EQ(purges[3].state, PurgeState::failed);
    EXPECT_EQ(purge_text(purges[3]), "失败 (0x80040154)");
    EXPECT_EQ(files_left("sizes"), 0u);
    EXPECT_EQ(files_left("nothing"), 0u);
    EXPECT_EQ(files_left("init_fails"), 2u);
    EXPECT_EQ(files_left("after_hang"), 4u);  // not given
    EXPECT_EQ(files_left("slow_purge"), 5u);
}

TEST_F(CleanupHandlers, AStopReachesAPurgingHandlerThroughItsCallback) {
    std::stop_source stop;
    HandlerRunHooks hooks;
    hooks.stop = stop.get_token();
    hooks.purging = [&](std::size_t, std::uint64_t freed, std::uint64_t) {
        if (freed >= 1000) stop.request_stop();
    };
    const auto purges = purge_cleanup_handlers(handlers({"slow_purge", "sizes"}), hooks);
    ASSERT_EQ(purges.size(), 2u);
    EXPECT_EQ(purges[0].state, PurgeState::stopped);
    EXPECT_EQ(purges[1].state, PurgeState::stopped);
    EXPECT_GE(files_left("slow_purge"), 1u);
    EXPECT_LE(files_left("slow_purge"), 4u);
    EXPECT_EQ(files_left("sizes"), 3u);
}

TEST_F(CleanupHandlers, TheCategoryScanRowsAreHandlersAndTheCleanPurgesTheCheckedOnes) {
    const Category category =
        windows_cleanup_category(handlers({"sizes", "init_fails", "after_hang", "nothing"}));
    EXPECT_EQ(category.key, windows_cleanup_key);
    std::vector<std::string> texts;
    CategoryScanHooks hooks;
    hooks.estimating = [&](double, const std::string& text) { texts.push_back(text); };
    CategoryScan scan = scan_category(category, hooks);
    EXPECT_TRUE(scan.exists);
    EXPECT_EQ(texts, (std::vector<std::string>{"正在估算: 大小正常...", "正在估算: init_fails...",
                                               "正在估算: after_hang...", "正在估算: nothing..."}));
    ASSERT_EQ(scan.result.files.size(), 4u);
    ASSERT_EQ(scan.result.handlers.size(), 4u);
    EXPECT_EQ(scan.result.total_size, 7000u);
    EXPECT_EQ(scan.result.files.path(0), key_ + "\\sizes");
    EXPECT_EQ(scan.stats[2].size, 4000u);

    // Rows 0, 1 and 3 checked; row 1 could not be sized and is not purged.
    const std::vector<bool> checked = {true, true, false, true};
    const std::vector<CategorySelection> selection = {
        {&category, &scan.result, [&](std::size_t row) { return checked[row]; }}};
    const CleanPlan plan = plan_clean({category}, selection);
    EXPECT_TRUE(plan.files.empty());
    ASSERT_EQ(plan.handlers.size(), 2u);

    std::vector<testing::RecordedTask> tasks;
    CleanEvents events = testing::recording_clean_events(tasks, [] { return std::optional<DriveSpace>(); });
    events.cleanup_handlers = plan.handlers;
    clean_thread(plan.files, std::move(events));
    ASSERT_FALSE(tasks.empty());
    const CleanOutcome& outcome = tasks.back().outcome;
    ASSERT_EQ(outcome.handlers.size(), 2u);
    EXPECT_EQ(outcome.handlers[0].state, PurgeState::purged);
    EXPECT_EQ(outcome.handlers[1].state, PurgeState::purged);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(tasks.front().text, "正在清理: 测试清理项 sizes");
    EXPECT_EQ(files_left("sizes"), 0u);
    EXPECT_EQ(files_left("nothing"), 0u);
    EXPECT_EQ(files_left("init_fails"), 2u);
    EXPECT_EQ(files_left("after_hang"), 4u);
}

}  // namespace
}  // namespace kestrune
