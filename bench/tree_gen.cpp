// Generates a benchmark tree: tree_gen DIR [--files N] [--seed S]
// or an application-data folder of N programs: tree_gen DIR --programs N [--seed S]
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "programs_tree.h"
#include "tree.h"

// Exits with 0 when the tree is made, 1 when generating it throws and 2 for bad arguments.
int main(int argc, char** argv) {
    kestrune::bench::TreeShape shape;
    std::string root;
    // Zero means that no program tree was asked for, so "--programs 0", or a value that does not
    // start with a number, goes on to generate_tree.
    std::uint64_t programs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last, without a value, matches neither option branch nor the folder
        // branch, and so ends in the usage message.
        if (arg == "--programs" && i + 1 < argc) {
            programs = std::strtoull(argv[++i], nullptr, 10);
        } else if ((arg == "--files" || arg == "--seed") && i + 1 < argc) {
            const std::uint64_t value = std::strtoull(argv[++i], nullptr, 10);
            (arg == "--files" ? shape.files : shape.seed) = value;
        } else if (root.empty() && !arg.starts_with("--")) {
            root = arg;
        } else {
            // An empty root is the error signal tested below. The loop must stop here, or a later
            // argument could fill root again and hide the mistake: in "a b c", b clears it and c
            // would be taken as the folder.
            root.clear();
            break;
        }
    }
    if (root.empty()) {
        std::fprintf(stderr, "usage: tree_gen DIR [--files N | --programs N] [--seed S]\n");
        return 2;
    }
    try {
        // A program count wins over --files wherever the two stand on the command line; the seed
        // serves both kinds of tree.
        if (programs > 0) {
            const kestrune::bench::ProgramsSummary local =
                kestrune::bench::generate_programs(root, programs, shape.seed);
            std::printf("%s: %llu programs, %llu files in %llu folders, %llu caches of Chromium's format\n",
                        root.c_str(), static_cast<unsigned long long>(programs),
                        static_cast<unsigned long long>(local.files),
                        static_cast<unsigned long long>(local.folders),
                        static_cast<unsigned long long>(local.caches));
            return 0;
        }
        const kestrune::bench::TreeSummary tree = kestrune::bench::generate_tree(root, shape);
        std::printf(
            "%s: %llu files (%llu with temporary suffixes) in %llu folders, %llu bytes\n", root.c_str(),
            static_cast<unsigned long long>(tree.files), static_cast<unsigned long long>(tree.temp_files),
            static_cast<unsigned long long>(tree.folders), static_cast<unsigned long long>(tree.bytes));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tree_gen: %s\n", error.what());
        return 1;
    }
    return 0;
}
