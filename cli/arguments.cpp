#include "arguments.h"

#include "volume_caches.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "catalogue.h"
#include "duration.h"
#include "texts.h"

#ifndef KESTRUNE_VERSION
#define KESTRUNE_VERSION "0"
#endif

namespace kestrune::cli {
namespace {

// The language is needed before the rest is understood: errors are
// reported in it.
TextLanguage language_of(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--lang=en" || (args[i] == "--lang" && i + 1 < args.size() && args[i + 1] == "en"))
            return TextLanguage::english;
    }
    return TextLanguage::chinese;
}

ParsedArguments usage_error(const std::string& message, TextLanguage language) {
    ParsedArguments parsed;
    parsed.exit_code = exit_usage;
    parsed.err = "kestrune-cli: " + message + "\n" + usage_text(language);
    parsed.language = language;
    return parsed;
}

bool known_category(const std::string& key) {
#ifdef _WIN32
    // Windows' own cleanups, a card of Windows alone.
    if (key == windows_cleanup_key) return true;
#endif
    const std::vector<std::string_view>& keys = category_keys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// The command line's words and the values they fill. Unknown arguments are
// collected, to be named in the program's own words.
struct Grammar {
    CLI::App app{"kestrune-cli", "kestrune-cli"};
    bool help = false;
    bool version = false;
    std::string lang = "zh";
    Options options;
    std::vector<std::string> categories;
    std::string older_than;
    CLI::App* list = nullptr;
    CLI::App* scan = nullptr;
    CLI::App* clean = nullptr;
    CLI::App* usage = nullptr;
    long long top = 20;

    Grammar() {
        // Commands take these settings when they are added: set them first.
        app.set_help_flag();
        app.allow_extras();
        app.add_flag("-h,--help", help);
        app.add_flag("--version", version);
        app.add_option("--lang", lang);
        list = app.add_subcommand("list");
        scan = app.add_subcommand("scan");
        clean = app.add_subcommand("clean");
        usage = app.add_subcommand("usage");
        for (CLI::App* command : {list, scan, clean, usage}) {
            command->fallthrough();
            command->allow_extras();
            command->add_flag("--json", options.json);
        }
        for (CLI::App* command : {scan, clean}) {
            // One key per --category; the option may be repeated.
            command->add_option("--category", categories)->allow_extra_args(false);
        }
        scan->add_flag("--files", options.files);
        clean->add_option("--older-than", older_than);
        clean->add_flag("--dry-run", options.dry_run);
        clean->add_flag("-y,--yes", options.yes);
        usage->add_option("folder", options.folder);
        usage->add_option("--top", top);
        clean->add_flag("-v,--verbose", options.verbose);
        app.require_subcommand(0, 1);
    }
};

// What no command may have: an unknown argument, an unknown language.
std::string general_error(Grammar& grammar, TextLanguage language) {
    const std::vector<std::string> extra = grammar.app.remaining(true);
    if (!extra.empty()) return pick(language, "未知的参数: ", "unknown argument: ") + extra.front();
    if (grammar.lang != "zh" && grammar.lang != "en")
        return pick(language, "未知的语言: ", "unknown language: ") + grammar.lang +
               pick(language, " (可用: zh, en)", " (use zh or en)");
    return {};
}

// Completes grammar.options from the command and its values; a usage error
// when one of them is wrong.
std::string complete_options(Grammar& grammar, TextLanguage language) {
    Options& options = grammar.options;
    if (grammar.app.get_subcommands().empty())
        return pick(language, "缺少命令 (list, scan, clean 或 usage)",
                    "missing command (list, scan, clean or usage)");
    options.language = language;
    if (grammar.list->parsed()) options.command = Command::list;
    if (grammar.scan->parsed()) options.command = Command::scan;
    if (grammar.clean->parsed()) options.command = Command::clean;
    if (grammar.usage->parsed()) {
        options.command = Command::usage;
        if (grammar.top < 1 || grammar.top > 100000)
            return std::string("--top: ") +
                   pick(language, "应为 1 到 100000 之间的整数", "must be a whole number from 1 to 100000");
        options.top = static_cast<std::size_t>(grammar.top);
    }
    for (const std::string& key : grammar.categories) {
        if (!known_category(key)) return pick(language, "未知的类别: ", "unknown category: ") + key;
        if (std::find(options.categories.begin(), options.categories.end(), key) == options.categories.end())
            options.categories.push_back(key);
    }
    if (!grammar.older_than.empty() || grammar.clean->count("--older-than") > 0) {
        options.older_than = parse_duration(grammar.older_than);
        if (!options.older_than)
            return std::string("--older-than: ") + pick(language, "无效的时长 ", "invalid duration ") + "\"" +
                   grammar.older_than +
                   pick(language, "\" (例如 7d; 单位 s、m、h、d; 最长 100 年, 即 36525d)",
                        "\" (for example 7d; units s, m, h, d; at most 100 years, 36525d)");
    }
    return {};
}

}  // namespace

ParsedArguments parse_arguments(const std::vector<std::string>& args) {
    const TextLanguage language = language_of(args);
    Grammar grammar;
    std::vector<const char*> argv{"kestrune-cli"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    try {
        grammar.app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        return usage_error(std::string(pick(language, "参数有误: ", "bad arguments: ")) + error.what(),
                           language);
    }
    if (const std::string error = general_error(grammar, language); !error.empty())
        return usage_error(error, language);

    ParsedArguments parsed;
    parsed.language = language;
    if (grammar.help || grammar.version) {
        parsed.out = grammar.help ? help_text(language) : "kestrune-cli " KESTRUNE_VERSION "\n";
        return parsed;
    }
    if (const std::string error = complete_options(grammar, language); !error.empty())
        return usage_error(error, language);
    parsed.options = grammar.options;
    return parsed;
}

}  // namespace kestrune::cli
