#include "cleanup_handlers.h"

#include "name_text.h"
#include "size_text.h"
#include "texts.h"

namespace kestrune::cli {
namespace {

std::string reason_text(const HandlerRow& row, TextLanguage language) {
    switch (row.state) {
        case EstimateState::failed:
            return pick(language, "处理程序失败或拒绝", "the handler failed or refused");
        case EstimateState::needs_admin:
            return pick(language, "需要管理员权限", "needs administrator rights");
        case EstimateState::timed_out:
            return pick(language, "超过时间限制", "ran past the time limit");
        case EstimateState::stopped:
            return pick(language, "扫描已停止", "the scan was stopped");
        default:
            return {};
    }
}

std::string error_text(std::uint32_t error) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(error));
    return text;
}

}  // namespace

nlohmann::ordered_json handler_list_json(const Subcategory& sub) {
    const CleanupHandler handler = subcategory_handler(sub);
    return {{"registry_key", handler.registry_key},
            {"key", handler.key},
            {"clsid",
             handler.clsid.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(handler.clsid)},
            {"description", handler.description},
            {"needs_admin", needs_elevation(handler)}};
}

std::string handler_list_text(const Subcategory& sub, TextLanguage language) {
    const CleanupHandler handler = subcategory_handler(sub);
    std::string text = pick(language, "    [清理处理程序] ", "    [cleanup handler] ") + handler.registry_key;
    text += handler.clsid.empty() ? pick(language, " (没有 CLSID)", " (no CLSID)") : " " + handler.clsid;
    if (needs_elevation(handler))
        text += pick(language, " (需要管理员权限)", " (needs administrator rights)");
    return text;
}

nlohmann::ordered_json handler_row_json(const HandlerRow& row) {
    nlohmann::ordered_json json = {{"key", row.handler.key},
                                   {"name", row.handler.name},
                                   {"description", row.handler.description},
                                   {"state", std::string(estimate_state_key(row.state))},
                                   {"checkable", row.checkable()},
                                   {"needs_admin", row.needs_admin}};
    json["bytes"] = row.checkable() ? nlohmann::ordered_json(row.size) : nlohmann::ordered_json(nullptr);
    json["size"] = row.checkable() ? format_size(row.size) : estimate_note(row);
    json["error"] =
        row.error ? nlohmann::ordered_json(error_text(row.error)) : nlohmann::ordered_json(nullptr);
    return json;
}

std::string handlers_category_text(const Category& category, const CategoryScan& scan,
                                   TextLanguage language) {
    const std::vector<HandlerRow>& rows = scan.result.handlers;
    std::string text = category.name + " [" + category.key + "]: " + std::to_string(rows.size()) +
                       pick(language, " 项, ", " handlers, ") +
                       size_with_bytes(scan.result.total_size, language);
    for (const HandlerRow& row : rows) {
        text += "\n  " + display_text(row.handler.name) + ": ";
        if (row.checkable()) {
            text += size_with_bytes(row.size, language);
        } else {
            text += estimate_note(row) + " (" + reason_text(row, language);
            if (row.error) text += ", " + error_text(row.error);
            text += ")";
        }
        if (row.needs_admin) text += pick(language, " [需要管理员权限]", " [needs administrator rights]");
    }
    return text;
}

nlohmann::ordered_json handler_purge_json(const HandlerPurge& purge) {
    return {{"key", purge.handler.key},
            {"name", purge.handler.name},
            {"state", std::string(purge_state_key(purge.state))},
            {"freed_reported", purge.freed},
            {"error", purge.error ? nlohmann::ordered_json(error_text(purge.error))
                                  : nlohmann::ordered_json(nullptr)}};
}

std::string handler_purge_text(const HandlerPurge& purge, TextLanguage language) {
    std::string text = "  " + display_text(purge.handler.name) + ": " + purge_text(purge);
    if (purge.state == PurgeState::purged && purge.freed > 0)
        text += pick(language, ", 处理程序报告释放 ", ", the handler reports ") + format_size(purge.freed);
    return text;
}

std::string handlers_left_out_notice(TextLanguage language) {
    return pick(
        language,
        "未指定 --category: 不运行Windows自带清理 [windows_cleanup] (由Windows自己删除, 有的需要很多分钟); "
        "如需运行, 请用 --category windows_cleanup 指定。",
        "No --category given: Windows' own cleanups [windows_cleanup] are left out (Windows' own code "
        "deletes their files, and some take many minutes); name it with --category windows_cleanup to "
        "run them.");
}

}  // namespace kestrune::cli
