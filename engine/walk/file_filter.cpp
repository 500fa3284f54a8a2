#include "file_filter.h"

#include "suffix_match.h"

namespace kestrune {

bool FileFilter::takes_name(std::string_view name) const {
    return matches_extensions(name, suffixes) == keep_matching;
}

}  // namespace kestrune
