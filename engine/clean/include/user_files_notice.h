#pragma once

#include <cstdint>
#include <string>

#include "failure_text.h"

namespace kestrune {

// The note that goes before a clean's question when some of the files to
// delete may be the user's only copy of something (downloads, received chat
// files, the recycle bin): "注意: 其中 3 个文件 (1.50 MB) 来自下载文件夹、聊天软件
// 或回收站，删除后无法恢复。", and a line break. The window and the command
// line say it alike.
std::string user_files_notice(std::uint64_t files, std::uint64_t bytes,
                              TextLanguage language = TextLanguage::chinese);

}  // namespace kestrune
