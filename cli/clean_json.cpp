#include <nlohmann/json.hpp>

#include "clean_job.h"
#include "cleanup_handlers.h"
#include "failure_groups.h"
#include "json_text.h"
#include "scan_report.h"

namespace kestrune::cli {
namespace {

using Json = nlohmann::ordered_json;

Json optional_json(const std::optional<std::uint64_t>& value) { return value ? Json(*value) : Json(nullptr); }

// A dry run's files, written one by one as the plan's own list holds them,
// not gathered into a JSON document first: a million files then take the
// list's few bytes each, as the clean itself does, not a JSON object's
// hundreds. The same text, member for member, as a document would give.
void write_files(const CleanJob& job, Output& out) {
    constexpr std::size_t chunk = 1 << 16;
    std::string text;
    text.reserve(chunk + 4096);
    bool first = true;
    for (const CategoryClean& clean : job.categories) {
        const std::string start = "{\"category\":" + json_text(clean.category->key) + ',';
        const FileList& files = clean.plan.files;
        for (std::size_t f = 0; f < files.size(); ++f) {
            if (!first) text += ',';
            first = false;
            text += start;
            text += path_members(files.path(f));
            text += ",\"bytes\":";
            text += std::to_string(files.file_size(f));
            text += '}';
            if (text.size() >= chunk) {
                out.write(text);
                text.clear();
            }
        }
    }
    out.write(text);
}

Json failure_json(const std::string& key, const FailureList& failures, std::size_t i, TextLanguage language) {
    Json json = {{"category", key}};
    add_path(json, failures.path(i));
    json["bytes"] = failures.file_size(i);
    json["reason"] = std::string(failure_reason_key(failures.cause(i).reason));
    json["system_error"] = failures.cause(i).system_error;
    json["holder"] = std::string(failures.holder(i));
    json["text"] = failure_text(failures.cause(i), failures.holder(i), language);
    return json;
}

}  // namespace

void write_clean_json(const CleanJob& job, TextLanguage language, Output& out) {
    Json categories = Json::array();
    Json failures = Json::array();
    for (const CategoryClean& clean : job.categories) {
        const std::string& key = clean.category->key;
        Json json = {{"key", key},
                     {"name", clean.category->name},
                     {"exists", clean.exists},
                     {"found", count_json(clean.found)},
                     {"kept_recent", count_json(clean.kept_recent)}};
        if (job.dry_run) {
            json["to_delete"] = count_json(clean.to_delete);
        } else {
            json["cleaned"] = count_json(Count{clean.outcome.cleaned_count, clean.outcome.cleaned_size});
            json["failed_files"] = clean.outcome.failed_count;
        }
        // Windows' own cleanups: what the scan found (and a dry run would
        // run), then what each one run did.
        if (!clean.handler_rows.empty()) {
            Json rows = Json::array();
            for (const HandlerRow& row : clean.handler_rows) rows.push_back(handler_row_json(row));
            json["handlers"] = std::move(rows);
            Json to_run = Json::array();
            for (const CleanupHandler& handler : clean.plan.handlers) to_run.push_back(handler.key);
            json["handlers_to_run"] = std::move(to_run);
            if (!job.dry_run) {
                Json purges = Json::array();
                for (const HandlerPurge& purge : clean.outcome.handlers)
                    purges.push_back(handler_purge_json(purge));
                json["handlers_run"] = std::move(purges);
            }
        }
        const FailureList& list = clean.outcome.failures;
        for (std::size_t f = 0; f < list.size(); ++f)
            failures.push_back(failure_json(key, list, f, language));
        categories.push_back(std::move(json));
    }
    Json left_out = Json::array();
    for (const Category* category : job.left_out) left_out.push_back(category->key);
    Json report = {{"dry_run", job.dry_run},
                   {"older_than_seconds", job.older_than ? Json(job.older_than->count()) : Json(nullptr)},
                   {"categories", std::move(categories)},
                   {"user_file_categories_left_out", std::move(left_out)},
                   {"windows_cleanup_left_out", job.handlers_left_out},
                   {"to_delete", count_json(job.to_delete)},
                   {"user_files", count_json(job.user_files)},
                   {"kept_recent", count_json(job.kept_recent)}};
    if (job.dry_run) {
        // "files" comes last: the report up to its closing brace, then the
        // files as they are written.
        std::string text = json_text(report);
        text.pop_back();
        text += ",\"files\":[";
        out.write(text);
        write_files(job, out);
        out.line("]}");
        return;
    }
    report["cleaned"] = count_json(job.cleaned);
    report["failed_files"] = job.failed;
    report["failures"] = std::move(failures);
    FailureGroups groups;
    for (const CategoryClean& clean : job.categories) groups.add(clean.outcome.failures);
    Json by_reason = Json::array();
    for (const FailureGroup& group : groups.groups())
        by_reason.push_back({{"reason", std::string(failure_reason_key(group.cause.reason))},
                             {"system_error", group.cause.system_error},
                             {"text", failure_group_title(group.cause, language)},
                             {"hint", failure_hint(group.cause, language)},
                             {"files", group.files.size()}});
    report["failure_groups"] = std::move(by_reason);
    report["free_before"] = optional_json(job.free_before);
    report["free_after"] = optional_json(job.free_after);
    report["stopped"] = job.stopped;
    out.line(json_text(report));
}

}  // namespace kestrune::cli
