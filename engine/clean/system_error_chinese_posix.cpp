/*
 * Words errno codes in Chinese by searching a fixed table from the top, and falls back to the bare
 * number for a code the table lacks.
 */
#include <cerrno>
#include <iterator>

#include "failure_groups.h"

namespace kestrune {
namespace {

struct ErrorText {
    int code;
    const char* chinese;
};

constexpr ErrorText error_texts[] = {
    {EROFS, "只读文件系统"},        {EACCES, "权限不够"},         {EPERM, "不允许的操作"},
    {EBUSY, "设备或资源忙"},        {ETXTBSY, "文本文件忙"},      {EIO, "输入/输出错误"},
    {ENOSPC, "设备上没有空间"},     {ENAMETOOLONG, "文件名过长"}, {ELOOP, "符号链接的层数过多"},
    {ENOTEMPTY, "目录非空"},        {EISDIR, "是一个目录"},       {ENOTDIR, "不是目录"},
    {ENOENT, "没有那个文件或目录"}, {EMFILE, "打开的文件过多"},   {ENFILE, "系统中打开的文件过多"},
    {ENOMEM, "无法分配内存"},       {EEXIST, "文件已存在"},       {EXDEV, "无效的跨设备链接"},
    {EINVAL, "无效的参数"},         {ESTALE, "过旧的文件句柄"},   {ENXIO, "没有那个设备或地址"},
    {ENODEV, "没有那个设备"},       {EFAULT, "错误的地址"},
};

}  // namespace

// The table keeps the int of the errno macros, so each entry is cast to match the unsigned
// parameter. A code without an entry, say 9999, gives "错误代码 9999".
std::string system_error_chinese(std::uint32_t code) {
    for (const ErrorText& text : error_texts)
        if (static_cast<std::uint32_t>(text.code) == code) return text.chinese;
    return "错误代码 " + std::to_string(code);
}

bool read_only_volume_error(std::uint32_t code) { return code == static_cast<std::uint32_t>(EROFS); }

}  // namespace kestrune
