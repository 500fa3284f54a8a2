"""Chromium's folders as Chrome, Edge, Electron and CEF programs leave them:
the disk caches in their own formats, and beside them the profile's
databases, site data and settings.
"""
import struct

# The disk cache's own headers (little-endian on disk), as engine_caches.cpp
# reads them; an entry of the simple cache begins with its own number.
BLOCKFILE_INDEX_MAGIC = 0xC103CAC3
BLOCKFILE_DATA_MAGIC = 0xC104CAC3
SIMPLE_INDEX_MAGIC = 0x656E74657220796F
SIMPLE_REAL_INDEX_MAGIC = SIMPLE_INDEX_MAGIC
SIMPLE_ENTRY_MAGIC = 0xFCFB6D1BA7725C30


def blockfile_cache(d, program, what, folder, mib, externals=6):
    """The blockfile cache (Windows' HTTP cache, the GPU caches): index,
    data_0 to data_3, and the larger entries as f_XXXXXX files."""
    index = struct.pack("<II", BLOCKFILE_INDEX_MAGIC, 0x30000)
    data = struct.pack("<II", BLOCKFILE_DATA_MAGIC, 0x30000)
    mb = 1048576
    d.file(program, "junk", what, d.join(folder, "index"), 0.02 * mib * mb + 262144, head=index)
    for n, share in enumerate((0.05, 0.08, 0.12, 0.2)):
        d.file(program, "junk", what, d.join(folder, "data_%d" % n), share * mib * mb, head=data)
    if externals:
        d.files(program, "junk", what, folder, externals, mib * 0.53, names="f_{h8}")


def simple_cache(d, program, what, folder, mib, entries=12):
    """The simple cache (the HTTP cache on Linux, every Code Cache): a fake
    index, the real one in index-dir, one file per entry."""
    d.file(program, "junk", what, d.join(folder, "index"), 24, head=struct.pack("<QII", SIMPLE_INDEX_MAGIC, 9, 0))
    d.file(program, "junk", what, d.join(folder, "index-dir", "the-real-index"), 4096,
           head=struct.pack("<IIQ", 0, 0, SIMPLE_REAL_INDEX_MAGIC))
    d.files(program, "junk", what, folder, entries, mib, names="{h16}_0",
            head=struct.pack("<QII", SIMPLE_ENTRY_MAGIC, 5, 0))


def http_cache(d, program, what, folder, mib, simple):
    (simple_cache if simple else blockfile_cache)(d, program, what, folder, mib)


def leveldb(d, program, what, folder, mib, tag="db"):
    """A LevelDB store (Local Storage, IndexedDB, Session Storage...): its
    .log is the database's own journal, not a log file."""
    d.file(program, tag, what, d.join(folder, "CURRENT"), 16, head=b"MANIFEST-000001\n")
    d.file(program, tag, what, d.join(folder, "LOCK"), 0)
    d.file(program, tag, what, d.join(folder, "LOG"), 2048)
    d.file(program, tag, what, d.join(folder, "LOG.old"), 2048)
    d.file(program, tag, what, d.join(folder, "MANIFEST-000001"), 4096)
    d.file(program, tag, what, d.join(folder, "000003.log"), mib * 0.4 * 1048576)
    d.files(program, tag, what, folder, 3, mib * 0.6, names="0000{n}.ldb")


SQLITE = b"SQLite format 3\x00"
PROFILE_DATABASES = ("History", "Cookies", "Login Data", "Web Data", "Favicons", "Top Sites", "Shortcuts",
                     "Network Action Predictor", "Affiliation Database", "Login Data For Account")


def profile(d, program, folder, simple, cache_folder=None, http_mib=300, code_mib=120, gpu_mib=8,
            site_mib=150, dawn=True, network_folder=True):
    """A browser profile (Default, Profile 1). cache_folder is where its
    HTTP and code caches lie when not in the profile (~/.cache on Linux)."""
    caches = cache_folder or folder
    http_cache(d, program, "HTTP cache", d.join(caches, "Cache", "Cache_Data"), http_mib, simple)
    simple_cache(d, program, "code cache", d.join(caches, "Code Cache", "js"), code_mib * 0.8)
    simple_cache(d, program, "code cache", d.join(caches, "Code Cache", "wasm"), code_mib * 0.2, entries=3)
    blockfile_cache(d, program, "GPU cache", d.join(folder, "GPUCache"), gpu_mib, externals=0)
    if dawn:
        blockfile_cache(d, program, "GPU cache", d.join(folder, "DawnWebGPUCache"), gpu_mib * 0.3, externals=0)
        blockfile_cache(d, program, "GPU cache", d.join(folder, "DawnGraphiteCache"), gpu_mib * 0.3, externals=0)
    for name in PROFILE_DATABASES:
        where = d.join(folder, "Network", name) if name == "Cookies" and network_folder else d.join(folder, name)
        d.file(program, "db", "profile database", where, d.rng.randint(1, 12) * 262144, head=SQLITE)
        d.file(program, "db", "profile database", where + "-journal", 0)
    leveldb(d, program, "local storage", d.join(folder, "Local Storage", "leveldb"), site_mib * 0.1)
    leveldb(d, program, "session storage", d.join(folder, "Session Storage"), 1)
    leveldb(d, program, "IndexedDB", d.join(folder, "IndexedDB", "https_web.example.cn_0.indexeddb.leveldb"),
            site_mib * 0.2)
    leveldb(d, program, "service workers", d.join(folder, "Service Worker", "Database"), 1)
    leveldb(d, program, "extension state", d.join(folder, "Extension State"), 1)
    # Sites' offline data: the format of a cache, the content of the site.
    for n in range(2):
        simple_cache_as(d, program, "user", "site data (Cache Storage)",
                        d.join(folder, "Service Worker", "CacheStorage", "%040x" % d.rng.getrandbits(160),
                               d.name("{h8}-{h8}", n)), site_mib * 0.3)
    simple_cache_as(d, program, "user", "site data (service worker scripts)",
                    d.join(folder, "Service Worker", "ScriptCache"), site_mib * 0.1)
    d.files(program, "user", "site data (blobs)", d.join(folder, "blob_storage", d.name("{h8}-{h8}", 0)), 3,
            site_mib * 0.2, names="{i}")
    d.files(program, "user", "site data (file system)", d.join(folder, "File System", "000", "p", "00"), 3,
            site_mib * 0.1, names="0000000{i}")
    for name in ("Preferences", "Secure Preferences", "Bookmarks", "Bookmarks.bak"):
        d.file(program, "user", "settings", d.join(folder, name), 40960)
    d.files(program, "user", "open tabs", d.join(folder, "Sessions"), 2, 2, names="Session_133{n}")


def simple_cache_as(d, program, tag, what, folder, mib):
    """Files in the simple cache's format that are not a cache to clear."""
    d.file(program, tag, what, d.join(folder, "index"), 24, head=struct.pack("<QII", SIMPLE_INDEX_MAGIC, 9, 0))
    d.file(program, tag, what, d.join(folder, "index-dir", "the-real-index"), 4096,
           head=struct.pack("<IIQ", 0, 0, SIMPLE_REAL_INDEX_MAGIC))
    d.files(program, tag, what, folder, 4, mib, names="{h16}_0", head=struct.pack("<QII", SIMPLE_ENTRY_MAGIC, 5, 0))


def browser(d, program, user_data, simple, cache_user_data=None, profiles=("Default",), sizes=None):
    """A Chromium browser's User Data folder with its profiles."""
    sizes = sizes or {}
    user_data = d.name(user_data, 0)
    for i, name in enumerate(profiles):
        scale = 1.0 if i == 0 else 0.3
        profile(d, program, d.join(user_data, name), simple,
                cache_folder=d.join(cache_user_data, name) if cache_user_data else None,
                http_mib=sizes.get("http", 400) * scale, code_mib=sizes.get("code", 150) * scale,
                site_mib=sizes.get("site", 200) * scale)
        d.files(program, "program", "extensions", d.join(user_data, name, "Extensions", "{h16}{h16}"), 6,
                sizes.get("extensions", 30) * scale, names="{h8}.js", subfolders=["1.{i2}.0_0"])
    for name in ("ShaderCache", "GrShaderCache", "GraphiteDawnCache"):
        blockfile_cache(d, program, "GPU cache", d.join(user_data, name), 6, externals=0)
    d.file(program, "user", "settings", d.join(user_data, "Local State"), 65536)
    d.files(program, "junk", "crash reports", d.join(user_data, "Crashpad", "reports"), 3, 4,
            names="{h8}-{h8}.dmp", age=(10, 200))
    d.files(program, "junk", "downloaded components", d.join(user_data, "component_crx_cache"), 5, 25,
            names="{h16}_{h8}")
    d.files(program, "junk", "on-device models", d.join(user_data, "optimization_guide_model_store", "{n}"), 3,
            sizes.get("models", 60), names="model.tflite", subfolders=["{H8}"])
    d.files(program, "junk", "safe browsing lists", d.join(user_data, "Safe Browsing"), 4, 6,
            names="UrlMalware{i}.store")


def electron_app(d, program, folder, simple, http_mib=150, code_mib=60, gpu_mib=4, site_mib=40, dawn=True,
                 disposable=False):
    """The user-data folder of an Electron (or CEF) program: one profile
    right in it, as Electron keeps it. disposable: the program keeps nothing
    of the user's there and makes it again whole (Steam's htmlcache, Epic's
    webcache, a profile kept in a cache folder), so every file of it but
    its databases is junk."""
    folder = d.name(folder, 0)
    d.all_junk = disposable
    try:
        _electron_app(d, program, folder, simple, http_mib, code_mib, gpu_mib, site_mib, dawn)
    finally:
        d.all_junk = False


def _electron_app(d, program, folder, simple, http_mib, code_mib, gpu_mib, site_mib, dawn):
    http_cache(d, program, "HTTP cache", d.join(folder, "Cache", "Cache_Data"), http_mib, simple)
    simple_cache(d, program, "code cache", d.join(folder, "Code Cache", "js"), code_mib)
    blockfile_cache(d, program, "GPU cache", d.join(folder, "GPUCache"), gpu_mib, externals=0)
    if dawn:
        blockfile_cache(d, program, "GPU cache", d.join(folder, "DawnCache"), gpu_mib * 0.4, externals=0)
        blockfile_cache(d, program, "GPU cache", d.join(folder, "DawnGraphiteCache"), gpu_mib * 0.4, externals=0)
    leveldb(d, program, "local storage", d.join(folder, "Local Storage", "leveldb"), site_mib * 0.3)
    leveldb(d, program, "session storage", d.join(folder, "Session Storage"), 0.5)
    leveldb(d, program, "IndexedDB", d.join(folder, "IndexedDB", "file__0.indexeddb.leveldb"), site_mib * 0.5)
    d.file(program, "db", "cookies", d.join(folder, "Network", "Cookies"), 131072, head=SQLITE)
    d.file(program, "db", "cookies", d.join(folder, "Network", "Cookies-journal"), 0)
    d.file(program, "user", "settings", d.join(folder, "Preferences"), 8192)
    d.file(program, "user", "settings", d.join(folder, "Local State"), 8192)
    simple_cache_as(d, program, "user", "site data (Cache Storage)",
                    d.join(folder, "Service Worker", "CacheStorage", "%040x" % d.rng.getrandbits(160),
                           d.name("{h8}-{h8}", 0)), site_mib * 0.2)
    d.files(program, "junk", "crash reports", d.join(folder, "Crashpad", "reports"), 2, 3, names="{h8}-{h8}.dmp",
            age=(5, 100))
