/*
 * Words Win32 error codes in Chinese by searching a fixed table from the top, and recognises a
 * write-protected volume by its code.
 */
#include <iterator>

#include "failure_groups.h"

namespace kestrune {
namespace {

struct ErrorText {
    std::uint32_t code;
    const char* chinese;
};

// Win32 error codes (winerror.h), as the system's Chinese edition words them.
constexpr std::uint32_t error_write_protect = 19;

// The first match wins, so a second entry for a code would never be reached.
constexpr ErrorText error_texts[] = {
    {2, "系统找不到指定的文件"},
    {3, "系统找不到指定的路径"},
    {5, "拒绝访问"},
    {error_write_protect, "介质受写入保护"},
    {21, "设备未就绪"},
    {23, "数据错误 (循环冗余检查)"},
    {32, "另一个程序正在使用此文件, 进程无法访问"},
    {33, "另一个程序已锁定文件的一部分, 进程无法访问"},
    {50, "不支持该请求"},
    {112, "磁盘空间不足"},
    {123, "文件名、目录名或卷标语法不正确"},
    {145, "目录不是空的"},
    {206, "文件名或扩展名太长"},
    {303, "文件正在被删除"},
    {1392, "文件或目录损坏且无法读取"},
    {1920, "系统无法访问此文件"},
    {4390, "文件或目录不是重解析点"},
};

}  // namespace

std::string system_error_chinese(std::uint32_t code) {
    for (const ErrorText& text : error_texts)
        if (text.code == code) return text.chinese;
    return "错误代码 " + std::to_string(code);
}

// Shares its constant with the table entry, so the test and the wording both stand for code 19.
bool read_only_volume_error(std::uint32_t code) { return code == error_write_protect; }

}  // namespace kestrune
