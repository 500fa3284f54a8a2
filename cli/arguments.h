#pragma once

#include <optional>
#include <string>
#include <vector>

#include "options.h"

namespace kestrune::cli {

// What the command line leads to: options to run, or text to print and an
// exit code (help and version on stdout with 0; a usage error, one line
// naming the bad argument and then the usage, on stderr with 2).
struct ParsedArguments {
    std::optional<Options> options;
    int exit_code = exit_done;
    std::string out;
    std::string err;
    TextLanguage language = TextLanguage::chinese;  // of messages, even when the rest is in error
};

// `args` are the arguments after the program name, as UTF-8.
ParsedArguments parse_arguments(const std::vector<std::string>& args);

// The usage lines and the full help, in `language`.
std::string usage_text(TextLanguage language);
std::string help_text(TextLanguage language);

}  // namespace kestrune::cli
