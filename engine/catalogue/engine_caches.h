#pragma once

#include <string>
#include <string_view>

#include "path_join.h"

namespace kestrune {

// Programs built on Chromium (Electron and CEF apps, WebView2 hosts) keep the
// same caches in their data folders as a browser does. They are found by
// name and kept only when their content has the cache's format, never by
// name alone (is_engine_cache), by the search of the application-data
// folders (leftover_search.h).
//
// Whether the folder `name` at `path`, inside a folder named `parent`, is
// one of those caches:
//   - `Cache` (or its `Cache_Data`), `GPUCache`, `DawnCache`,
//     `DawnGraphiteCache`, `DawnWebGPUCache`, `GraphiteDawnCache`,
//     `ShaderCache`, `GrShaderCache`: a disk cache (is_disk_cache);
//   - `Code Cache`: its `js`, `wasm` or `webui_js` folder is one.
bool is_engine_cache(const std::string& path, std::string_view name, std::string_view parent,
                     PathStyle style = native_path_style);

// Whether `folder` holds one of Chromium's disk caches. The blockfile cache:
// a file `index` whose first four bytes are the index magic 0xC103CAC3 and
// files `data_0` to `data_3` beginning with the block-file magic 0xC104CAC3
// (both little-endian). The simple cache: a file `index` beginning with the
// index magic 0x656e74657220796f, or a file `index-dir/the-real-index` that
// carries it within its first 32 bytes (after the pickle's header).
bool is_disk_cache(const std::string& folder, PathStyle style = native_path_style);

}  // namespace kestrune
