// A cleanup handler for the tests: an in-process COM server implementing
// IEmptyVolumeCache2, registered by the tests under a VolumeCaches key of
// their own prefix or user. What it does is told by two text values of the
// handler's registry key, which it is handed in InitializeEx:
//   Folder     the fixture folder it sizes (its files' sizes) and empties on Purge
//   Behaviour  "sizes" (the default), "nothing" (InitializeEx returns S_FALSE
//              and Purge still empties the folder), "init_fails" (E_FAIL),
//              "hangs" (GetSpaceUsed never returns, never calls back),
//              "purge_fails" (sizes, but Purge fails with E_FAIL and deletes nothing),
//              "slow_purge" (Purge takes 400 ms a file, asking the callback
//              after each), "bad_texts" (a display name with an unpaired
//              surrogate and control characters, a description of 10,000
//              characters)
// Every call to the callback that answers E_ABORT ends the call with E_ABORT.
// A second class, {...4A02}, is the same handler as an older one: it has no
// IEmptyVolumeCache2, only IEmptyVolumeCache and its Initialize.
#include <windows.h>

#include <emptyvc.h>
#include <objbase.h>

#include <cstring>
#include <cwchar>
#include <new>

namespace {

// {6B1E4F52-93C1-4D0E-9A55-1E2F7C3D4A01}
const CLSID clsid_test_cache = {0x6b1e4f52, 0x93c1, 0x4d0e, {0x9a, 0x55, 0x1e, 0x2f, 0x7c, 0x3d, 0x4a, 0x01}};
// {6B1E4F52-93C1-4D0E-9A55-1E2F7C3D4A02}
const CLSID clsid_old_cache = {0x6b1e4f52, 0x93c1, 0x4d0e, {0x9a, 0x55, 0x1e, 0x2f, 0x7c, 0x3d, 0x4a, 0x02}};

LONG objects = 0;
LONG locks = 0;

wchar_t* copy_text(const wchar_t* text) {
    const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    if (copy) std::memcpy(copy, text, bytes);
    return copy;
}

void read_text(HKEY key, const wchar_t* name, wchar_t* out, DWORD chars) {
    out[0] = 0;
    DWORD bytes = (chars - 1) * sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(out), &bytes) != ERROR_SUCCESS ||
        type != REG_SZ)
        out[0] = 0;
    else out[bytes / sizeof(wchar_t)] = 0;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TestCache final : public IEmptyVolumeCache2 {
public:
    explicit TestCache(bool old) : old_(old) { InterlockedIncrement(&objects); }
    HRESULT WINAPI QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IEmptyVolumeCache) ||
            (IsEqualIID(iid, IID_IEmptyVolumeCache2) && !old_)) {
            *out = static_cast<IEmptyVolumeCache2*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
    ULONG WINAPI Release() override {
        const LONG left = InterlockedDecrement(&refs_);
        if (left == 0) {
            delete this;
            InterlockedDecrement(&objects);
        }
        return static_cast<ULONG>(left);
    }

    HRESULT WINAPI Initialize(HKEY key, LPCWSTR volume, LPWSTR* name, LPWSTR* description,
                              DWORD* flags) override {
        return InitializeEx(key, volume, old_ ? L"(Initialize)" : L"", name, description, nullptr, flags);
    }
    HRESULT WINAPI InitializeEx(HKEY key, LPCWSTR, LPCWSTR key_name, LPWSTR* name, LPWSTR* description,
                                LPWSTR* button, DWORD* flags) override {
        if (!key) return E_INVALIDARG;
        read_text(key, L"Folder", folder_, MAX_PATH);
        read_text(key, L"Behaviour", behaviour_, 64);
        if (is(L"init_fails")) return E_FAIL;
        if (is(L"bad_texts")) {
            const wchar_t bad[] = {L'坏', 0xD800, L'名', 0x07, L'\t', 0};
            *name = copy_text(bad);
            static wchar_t long_text[10001];
            for (int i = 0; i < 10000; ++i) long_text[i] = L'长';
            *description = copy_text(long_text);
        } else {
            wchar_t text[300];
            std::swprintf(text, 300, L"测试清理项 %ls", key_name);
            *name = copy_text(text);
            *description = copy_text(L"测试用的清理项: 清空一个测试文件夹");
        }
        if (button) *button = nullptr;
        if (flags) *flags = 0;
        return is(L"nothing") ? S_FALSE : S_OK;
    }
    HRESULT WINAPI GetSpaceUsed(DWORDLONG* used, IEmptyVolumeCacheCallBack* callback) override {
        if (!used) return E_POINTER;
        *used = 0;
        if (is(L"hangs")) Sleep(INFINITE);
        HRESULT result = S_OK;
        for_each_file([&](const wchar_t*, DWORDLONG size) {
            *used += size;
            if (callback && callback->ScanProgress(*used, 0, nullptr) == E_ABORT) result = E_ABORT;
            return result == S_OK;
        });
        if (result == S_OK && callback) callback->ScanProgress(*used, EVCCBF_LASTNOTIFICATION, nullptr);
        return result;
    }
    HRESULT WINAPI Purge(DWORDLONG to_free, IEmptyVolumeCacheCallBack* callback) override {
        if (is(L"purge_fails")) return E_FAIL;
        DWORDLONG freed = 0;
        HRESULT result = S_OK;
        for_each_file([&](const wchar_t* path, DWORDLONG size) {
            if (is(L"slow_purge")) Sleep(400);
            if (DeleteFileW(path)) freed += size;
            if (callback && callback->PurgeProgress(freed, to_free, 0, nullptr) == E_ABORT) result = E_ABORT;
            return result == S_OK;
        });
        return result;
    }
    HRESULT WINAPI ShowProperties(HWND) override { return S_OK; }
    HRESULT WINAPI Deactivate(DWORD* flags) override {
        if (flags) *flags = 0;
        return S_OK;
    }

private:
    bool is(const wchar_t* behaviour) const { return std::wcscmp(behaviour_, behaviour) == 0; }

    template <class Visit>
    void for_each_file(Visit visit) {
        if (!folder_[0]) return;
        wchar_t pattern[MAX_PATH + 4];
        std::swprintf(pattern, MAX_PATH + 4, L"%ls\\*", folder_);
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW(pattern, &found);
        if (find == INVALID_HANDLE_VALUE) return;
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            wchar_t path[2 * MAX_PATH];
            std::swprintf(path, 2 * MAX_PATH, L"%ls\\%ls", folder_, found.cFileName);
            const DWORDLONG size = (static_cast<DWORDLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
            if (!visit(path, size)) break;
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }

    const bool old_;
    LONG refs_ = 1;
    wchar_t folder_[MAX_PATH] = {};
    wchar_t behaviour_[64] = {};
};

class Factory final : public IClassFactory {
public:
    explicit Factory(bool old) : old_(old) {}
    HRESULT WINAPI QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return 2; }
    ULONG WINAPI Release() override { return 1; }
    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* cache = new (std::nothrow) TestCache(old_);
        if (!cache) return E_OUTOFMEMORY;
        const HRESULT result = cache->QueryInterface(iid, out);
        cache->Release();
        return result;
    }
    HRESULT WINAPI LockServer(BOOL lock) override {
        if (lock) InterlockedIncrement(&locks);
        else InterlockedDecrement(&locks);
        return S_OK;
    }

private:
    const bool old_;
};
#pragma GCC diagnostic pop

Factory factory(false);
Factory old_factory(true);

}  // namespace

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (IsEqualCLSID(clsid, clsid_test_cache)) return factory.QueryInterface(iid, out);
    if (IsEqualCLSID(clsid, clsid_old_cache)) return old_factory.QueryInterface(iid, out);
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return objects == 0 && locks == 0 ? S_OK : S_FALSE; }
