#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "catalogue_types.h"
#include "category_scan.h"
#include "count.h"
#include "options.h"
#include "output.h"

namespace kestrune::cli {

// Where a scan's findings go as they come, in the form asked for: text or
// JSON, with or without every file.
class ScanWriter {
public:
    virtual ~ScanWriter() = default;
    // Each file as it is found (with --files).
    virtual void file(const Category& category, std::size_t subcategory, std::string_view path,
                      std::uint64_t size) = 0;
    // After each category walked to its end.
    virtual void category(const Category& category, const CategoryScan& scan) = 0;
    // Last: the total, and whether the scan was interrupted before its end.
    virtual void finish(const Count& total, bool stopped) = 0;
};

std::unique_ptr<ScanWriter> make_scan_writer(const Options& options, Output& out);

}  // namespace kestrune::cli
