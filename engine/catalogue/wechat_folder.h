#pragma once

#include <optional>
#include <string>

#include "environment.h"
#include "path_join.h"

namespace kestrune {

// The folder that holds WeChat's "WeChat Files" and "xwechat_files": the
// user's Documents unless WeChat's own settings (APPDATA\Tencent\WeChat\All
// Users\config\*.ini, each holding one folder, read through the folder they
// are listed in) name another inside the user's profile (USERPROFILE) on
// drive C:. A folder on another drive, a network share or outside the
// profile (another user's Documents) is not this program's to clean: where
// the settings name one and none inside the profile, there is no such
// folder to scan (nullopt). A setting that cannot be read as a folder leaves the
// default. nullopt too when neither is known.
std::optional<std::string> wechat_files_parent(const EnvLookup& env, PathStyle style);

}  // namespace kestrune
