#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune {

// Looks up one environment value by name: nullopt when it is not set. Values
// are native text (see native_text.h).
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The environment of this process, read at each call.
EnvLookup process_environment();

// Expands %NAME% references the way Windows does: a reference to a value that
// is set is replaced by it, anything else stays as written.
std::string expand_env_refs(std::string_view text, const EnvLookup& env);

// Whether `path` is a full Windows path, one that names the same folder
// wherever the program runs: a drive and its root ("C:\\…", "c:/…") or a
// share ("\\\\server\\share…"). "%TEMP%" left unexpanded, "Temp", "\\Temp"
// and "C:Temp" are not.
bool is_full_windows_path(std::string_view path);

}  // namespace kestrune
