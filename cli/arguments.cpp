#include "arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "catalogue_builder.h"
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
    return parsed;
}

bool known_category(const std::string& key) {
    const std::vector<CategoryLook>& looks = category_looks();
    return std::any_of(looks.begin(), looks.end(), [&](const CategoryLook& look) { return key == look.key; });
}

}  // namespace

ParsedArguments parse_arguments(const std::vector<std::string>& args) {
    const TextLanguage language = language_of(args);
    const auto say = [&](const char* chinese, const char* english) {
        return pick(language, chinese, english);
    };

    CLI::App app("kestrune-cli", "kestrune-cli");
    app.set_help_flag();
    // Unknown arguments are collected and named in the program's own words.
    app.allow_extras();
    bool help = false;
    bool version = false;
    std::string lang = "zh";
    app.add_flag("-h,--help", help);
    app.add_flag("--version", version);
    app.add_option("--lang", lang);

    Options options;
    std::vector<std::string> categories;
    std::string older_than;
    CLI::App* list = app.add_subcommand("list");
    CLI::App* scan = app.add_subcommand("scan");
    CLI::App* clean = app.add_subcommand("clean");
    for (CLI::App* command : {list, scan, clean}) {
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
    app.require_subcommand(0, 1);

    std::vector<const char*> argv{"kestrune-cli"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& error) {
        return usage_error(std::string(say("参数有误: ", "bad arguments: ")) + error.what(), language);
    }

    std::vector<std::string> extra = app.remaining(true);
    if (!extra.empty())
        return usage_error(std::string(say("未知的参数: ", "unknown argument: ")) + extra.front(), language);
    if (lang != "zh" && lang != "en")
        return usage_error(std::string(say("未知的语言: ", "unknown language: ")) + lang +
                               say(" (可用: zh, en)", " (use zh or en)"),
                           language);
    if (help) return ParsedArguments{std::nullopt, exit_done, help_text(language), {}};
    if (version) return ParsedArguments{std::nullopt, exit_done, "kestrune-cli " KESTRUNE_VERSION "\n", {}};
    if (app.get_subcommands().empty())
        return usage_error(say("缺少命令 (list, scan 或 clean)", "missing command (list, scan or clean)"),
                           language);

    options.language = language;
    if (list->parsed()) options.command = Command::list;
    if (scan->parsed()) options.command = Command::scan;
    if (clean->parsed()) options.command = Command::clean;
    for (const std::string& key : categories) {
        if (!known_category(key))
            return usage_error(std::string(say("未知的类别: ", "unknown category: ")) + key, language);
        if (std::find(options.categories.begin(), options.categories.end(), key) == options.categories.end())
            options.categories.push_back(key);
    }
    if (!older_than.empty() || clean->count("--older-than") > 0) {
        options.older_than = parse_duration(older_than);
        if (!options.older_than)
            return usage_error(
                std::string("--older-than: ") + say("无效的时长 ", "invalid duration ") + "\"" + older_than +
                    say("\" (例如 7d; 单位 s、m、h、d)", "\" (for example 7d; units s, m, h, d)"),
                language);
    }
    ParsedArguments parsed;
    parsed.options = options;
    return parsed;
}

}  // namespace kestrune::cli
