#include <gtest/gtest.h>

#include "arguments.h"

namespace kestrune::cli {
namespace {

ParsedArguments parse(std::vector<std::string> args) { return parse_arguments(args); }

TEST(ParseArguments, TakesEachCommandWithItsOptions) {
    const ParsedArguments scan =
        parse({"scan", "--category", "browser_cache", "--files", "--category", "windows_temp", "--json"});
    ASSERT_TRUE(scan.options);
    EXPECT_EQ(scan.options->command, Command::scan);
    EXPECT_EQ(scan.options->categories, (std::vector<std::string>{"browser_cache", "windows_temp"}));
    EXPECT_TRUE(scan.options->files);
    EXPECT_TRUE(scan.options->json);
    EXPECT_EQ(scan.options->language, TextLanguage::chinese);

    const ParsedArguments clean = parse(
        {"--lang", "en", "clean", "--older-than", "7d", "--dry-run", "-y", "--category", "browser_cache"});
    ASSERT_TRUE(clean.options);
    EXPECT_EQ(clean.options->command, Command::clean);
    EXPECT_EQ(clean.options->older_than, std::chrono::seconds(7 * 86400));
    EXPECT_TRUE(clean.options->dry_run);
    EXPECT_TRUE(clean.options->yes);
    EXPECT_FALSE(clean.options->json);
    EXPECT_EQ(clean.options->language, TextLanguage::english);

    const ParsedArguments list = parse({"list", "--lang=en"});
    ASSERT_TRUE(list.options);
    EXPECT_EQ(list.options->command, Command::list);
    EXPECT_FALSE(list.options->older_than);
    EXPECT_EQ(list.options->language, TextLanguage::english);
}

TEST(ParseArguments, HelpAndVersionGoToStandardOutput) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"scan", "--help"}, {"--help", "--lang", "en"}}) {
        const ParsedArguments parsed = parse(args);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exit_code, exit_done);
        EXPECT_NE(parsed.out.find("kestrune-cli clean"), std::string::npos) << args.front();
        EXPECT_TRUE(parsed.err.empty());
    }
    EXPECT_NE(parse({"--help"}).out.find("用法"), std::string::npos);
    EXPECT_NE(parse({"--help", "--lang", "en"}).out.find("Usage"), std::string::npos);
    const ParsedArguments version = parse({"--version"});
    EXPECT_EQ(version.exit_code, exit_done);
    EXPECT_EQ(version.out.rfind("kestrune-cli ", 0), 0u);
}

struct BadCase {
    std::vector<std::string> args;
    const char* named;  // the bad argument, named in the error's first line
};

TEST(ParseArguments, ABadArgumentIsNamedOnOneLineThenTheUsage) {
    const BadCase cases[] = {
        {{}, "list, scan"},
        {{"scan", "--bogus"}, "--bogus"},
        {{"sweep"}, "sweep"},
        {{"scan", "--category", "no_such"}, "no_such"},
        {{"scan", "--category"}, "--category"},
        {{"clean", "--older-than", "7w"}, "7w"},
        {{"clean", "--older-than", ""}, "--older-than"},
        {{"clean", "--older-than"}, "--older-than"},
        {{"list", "--lang", "fr"}, "fr"},
        {{"list", "--files"}, "--files"},
        {{"scan", "--dry-run"}, "--dry-run"},
        {{"scan", "extra"}, "extra"},
    };
    for (const BadCase& c : cases) {
        const ParsedArguments parsed = parse(c.args);
        const std::string where = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_FALSE(parsed.options) << where;
        EXPECT_EQ(parsed.exit_code, exit_usage) << where;
        EXPECT_TRUE(parsed.out.empty()) << where;
        const std::string first_line = parsed.err.substr(0, parsed.err.find('\n'));
        EXPECT_NE(first_line.find(c.named), std::string::npos) << parsed.err;
        EXPECT_NE(parsed.err.find(usage_text(TextLanguage::chinese)), std::string::npos) << where;
    }
    const ParsedArguments english = parse({"scan", "--bogus", "--lang", "en"});
    EXPECT_EQ(english.err.rfind("kestrune-cli: unknown argument: --bogus\n", 0), 0u) << english.err;
}

}  // namespace
}  // namespace kestrune::cli
