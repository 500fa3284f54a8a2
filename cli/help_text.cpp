#include "arguments.h"

#include "catalogue.h"
#include "volume_caches.h"

namespace kestrune::cli {

std::string usage_text(TextLanguage language) {
    if (language == TextLanguage::english)
        return "Usage: kestrune-cli list [--json]\n"
               "   or: kestrune-cli scan [--category KEY]... [--files] [--json]\n"
               "   or: kestrune-cli clean [--category KEY]... [--older-than DURATION] [--dry-run] "
               "[--yes] [--verbose] [--json]\n"
               "   or: kestrune-cli usage [FOLDER] [--top N] [--json]\n"
               "   or: kestrune-cli --help | --version\n";
    return "用法: kestrune-cli list [--json]\n"
           "或者: kestrune-cli scan [--category 类别]... [--files] [--json]\n"
           "或者: kestrune-cli clean [--category 类别]... [--older-than 时长] [--dry-run] [--yes] "
           "[--verbose] [--json]\n"
           "或者: kestrune-cli usage [文件夹] [--top N] [--json]\n"
           "或者: kestrune-cli --help | --version\n";
}

std::string help_text(TextLanguage language) {
    std::string keys;
    for (const std::string_view key : category_keys()) {
        if (!keys.empty()) keys += ", ";
        keys += key;
    }
#ifdef _WIN32
    // Windows' own cleanups, a category of Windows alone: cleaned only when named.
    keys += std::string(", ") + std::string(windows_cleanup_key) +
            (language == TextLanguage::english ? " (Windows' own cleanups, cleaned only when named)"
                                               : " (Windows自带清理, 仅在指定时清理)");
#endif
    if (language == TextLanguage::english)
        return usage_text(language) +
               "\n"
               "Finds junk and cache files in the cleaning catalogue and deletes them.\n"
               "\n"
               "Commands:\n"
               "  list                  the catalogue on this machine: categories, subcategories,\n"
               "                        their folders (and whether each exists), suffix filters\n"
               "  scan                  counts the files of each category and subcategory, and\n"
               "                        their size\n"
               "  clean                 scans, then deletes what the scan found\n"
               "  usage [FOLDER]        what takes the space of the system drive (or FOLDER): its\n"
               "                        largest folders two levels down, largest files and file\n"
               "                        types; deletes nothing\n"
               "\n"
               "Options:\n"
               "  --category KEY        only this category (repeatable; default: all, but clean\n"
               "                        leaves out the categories that may hold your own files:\n"
               "                        downloads, received chat files, the recycle bin)\n"
               "                        keys: " +
               keys +
               "\n"
               "  --files               scan: list every file with its size\n"
               "  --json                machine-readable output (scan --files: one JSON object per line)\n"
               "  --older-than DURATION\n"
               "                        clean: keep files modified more recently, e.g. 7d\n"
               "                        (units s, m, h, d; at most 100 years)\n"
               "  --dry-run             clean: delete nothing, show what would be deleted\n"
               "  -y, --yes             clean: do not ask (needed without a terminal)\n"
               "  -v, --verbose         clean: list every file not deleted under its reason\n"
               "  --top N               usage: how many folders, files and types (default 20)\n"
               "  --lang en|zh          language of messages (default: Chinese)\n"
               "  -h, --help            this help\n"
               "  --version             the program's version\n"
               "\n"
               "Exit codes:\n"
               "  0                     done\n"
               "  1                     some files could not be deleted\n"
               "  2                     usage error\n"
               "  3                     nothing could be done (no chosen category exists, or the\n"
               "                        folder to count cannot be read)\n"
               "  4                     done, but the output could not be written in full\n"
               "  130                   interrupted (Ctrl+C)\n";
    return usage_text(language) +
           "\n"
           "查找清理目录中的垃圾文件和缓存文件, 并删除它们。\n"
           "\n"
           "命令:\n"
           "  list                  本机上的清理目录: 类别、子类别、文件夹 (以及是否存在)、后缀过滤\n"
           "  scan                  统计每个类别和子类别的文件数量及大小\n"
           "  clean                 扫描, 然后删除扫描找到的文件\n"
           "  usage [文件夹]        系统盘 (或该文件夹) 的空间占用: 两层以内最大的文件夹、最大的文件\n"
           "                        和文件类型; 不删除任何文件\n"
           "\n"
           "选项:\n"
           "  --category 类别       只处理此类别 (可重复; 默认: 全部, 但 clean 不包括可能含有\n"
           "                        您自己文件的类别: 下载文件夹、聊天接收的文件、回收站)\n"
           "                        类别: " +
           keys +
           "\n"
           "  --files               scan: 列出每个文件及其大小\n"
           "  --json                输出 JSON (scan --files: 每行一个 JSON 对象)\n"
           "  --older-than 时长     clean: 保留最近修改过的文件, 例如 7d (单位 s、m、h、d;\n"
           "                        最长 100 年)\n"
           "  --dry-run             clean: 不删除任何文件, 只显示将删除的文件\n"
           "  -y, --yes             clean: 不再询问 (没有终端时必须指定)\n"
           "  -v, --verbose         clean: 在每个失败原因下列出每个文件\n"
           "  --top N               usage: 显示多少个文件夹、文件和类型 (默认 20)\n"
           "  --lang en|zh          提示语言 (默认: 中文)\n"
           "  -h, --help            显示本帮助\n"
           "  --version             显示版本\n"
           "\n"
           "退出码:\n"
           "  0                     完成\n"
           "  1                     部分文件删除失败\n"
           "  2                     参数错误\n"
           "  3                     无法执行 (所选类别都不存在, 或要统计的文件夹无法读取)\n"
           "  4                     已完成, 但输出无法完整写出\n"
           "  130                   已中断 (Ctrl+C)\n";
}

}  // namespace kestrune::cli
