#include "volume_caches.h"

#include <cstdio>
#include <cstdlib>

namespace kestrune {

const std::vector<HandlerCountedElsewhere>& handlers_counted_elsewhere() {
    // Keys as Windows 10 and 11 register them; older names of the same
    // cleanups beside them.
    static const std::vector<HandlerCountedElsewhere> list = {
        {"Temporary Files", "Windows临时文件: 系统和用户临时文件夹"},
        {"Thumbnail Cache", "Windows临时文件: 缩略图缓存"},
        {"D3D Shader Cache", "Windows临时文件: 着色器缓存"},
        {"Delivery Optimization Files", "Windows更新补丁: 传递优化缓存"},
        {"Recycle Bin", "回收站"},
        {"DownloadsFolder", "其它软件: 系统下载文件夹"},
        {"Windows Error Reporting Files", "Windows临时文件: 错误报告"},
        {"Windows Error Reporting Archive Files", "Windows临时文件: 错误报告"},
        {"Windows Error Reporting Queue Files", "Windows临时文件: 错误报告"},
        {"Windows Error Reporting System Archive Files", "Windows临时文件: 错误报告"},
        {"Windows Error Reporting System Queue Files", "Windows临时文件: 错误报告"},
        {"Windows Error Reporting Temp Files", "Windows临时文件: 错误报告"},
        {"System error memory dump files", "Windows临时文件: 崩溃转储"},
        {"System error minidump files", "Windows临时文件: 崩溃转储"},
    };
    return list;
}

Category windows_cleanup_category(const std::vector<CleanupHandler>& handlers) {
    Category category{
        std::string(windows_cleanup_key), "Windows自带清理", "⚙️", "#0078d4", "#e3f2fd", {}, {}};
    for (const CleanupHandler& handler : handlers) {
        Subcategory sub{handler.name, {}, {}};
        sub.cleanup_handler = handler.registry_key;
        category.subcategories.push_back(std::move(sub));
    }
    return category;
}

std::chrono::milliseconds cleanup_time_limit() {
    if (const char* value = std::getenv("KESTRUNE_HANDLER_TIME_LIMIT"); value && *value) {
        char* end = nullptr;
        const double seconds = std::strtod(value, &end);
        if (end != value && seconds > 0 && seconds < 86400)
            return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    }
    return std::chrono::minutes(3);
}

std::string estimate_note(const HandlerRow& row) {
    switch (row.state) {
        case EstimateState::sized:
        case EstimateState::nothing:
            return {};
        case EstimateState::stopped:
            return "未估算";
        default:
            return "无法估算";
    }
}

namespace {

std::string hresult_text(std::uint32_t error) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(error));
    return text;
}

}  // namespace

std::string purge_text(const HandlerPurge& purge) {
    switch (purge.state) {
        case PurgeState::purged:
            return "已完成";
        case PurgeState::stopped:
            return "已停止";
        case PurgeState::left_behind:
            return "已停止 (仍在后台运行)";
        case PurgeState::failed:
            break;
    }
    return purge.error ? "失败 (" + hresult_text(purge.error) + ")" : "失败";
}

std::string_view estimate_state_key(EstimateState state) {
    switch (state) {
        case EstimateState::sized:
            return "sized";
        case EstimateState::nothing:
            return "nothing";
        case EstimateState::failed:
            return "failed";
        case EstimateState::needs_admin:
            return "needs_admin";
        case EstimateState::timed_out:
            return "timed_out";
        case EstimateState::stopped:
            return "stopped";
    }
    return "failed";
}

std::string_view purge_state_key(PurgeState state) {
    switch (state) {
        case PurgeState::purged:
            return "purged";
        case PurgeState::failed:
            return "failed";
        case PurgeState::stopped:
            return "stopped";
        case PurgeState::left_behind:
            return "left_behind";
    }
    return "failed";
}

}  // namespace kestrune
