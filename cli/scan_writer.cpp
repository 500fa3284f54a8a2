#include "scan_writer.h"

#include <string>
#include <vector>

#include "json_text.h"
#include "name_text.h"
#include "scan_report.h"
#include "size_text.h"
#include "texts.h"

namespace kestrune::cli {
namespace {

// JSON: one document at the end; with --files, JSON Lines as the scan goes.
class JsonScanWriter : public ScanWriter {
public:
    JsonScanWriter(bool files, Output& out) : files_(files), out_(out) {}

    void file(const Category& category, std::size_t subcategory, std::string_view path,
              std::uint64_t size) override {
        if (&category != prefixed_) {
            prefixes_ = file_line_prefixes(category);
            prefixed_ = &category;
        }
        line_ = prefixes_[subcategory];
        line_ += path_members(path);
        line_ += ",\"bytes\":";
        line_ += std::to_string(size);
        line_ += '}';
        out_.line(line_);
    }

    void category(const Category& category, const CategoryScan& scan) override {
        if (!files_) {
            categories_.push_back(category_json(category, scan));
            return;
        }
        nlohmann::ordered_json json = {{"type", "category"}};
        json.update(category_json(category, scan));
        out_.line(json_text(json));
    }

    void finish(const Count& total, bool stopped) override {
        if (files_) out_.line(json_text(count_json(total, {{"type", "total"}, {"stopped", stopped}})));
        else
            out_.line(
                json_text({{"categories", categories_}, {"total", count_json(total)}, {"stopped", stopped}}));
    }

private:
    // The fixed start of a file's line in each subcategory, up to its path.
    static std::vector<std::string> file_line_prefixes(const Category& category) {
        std::vector<std::string> prefixes;
        for (const Subcategory& sub : category.subcategories) {
            std::string text =
                json_text({{"type", "file"}, {"category", category.key}, {"subcategory", sub.name}});
            text.back() = ',';  // the closing brace
            prefixes.push_back(std::move(text));
        }
        return prefixes;
    }

    const bool files_;
    Output& out_;
    nlohmann::ordered_json categories_ = nlohmann::ordered_json::array();
    const Category* prefixed_ = nullptr;
    std::vector<std::string> prefixes_;
    std::string line_;
};

// Text: a summary per category; with --files, every file as it is found and
// the summaries after them.
class TextScanWriter : public ScanWriter {
public:
    TextScanWriter(bool files, TextLanguage language, Output& out)
        : files_(files), language_(language), out_(out) {}

    void file(const Category&, std::size_t, std::string_view path, std::uint64_t size) override {
        line_ = display_text(path);
        line_ += "  (";
        line_ += format_size(size);
        line_ += ')';
        out_.line(line_);
    }

    void category(const Category& category, const CategoryScan& scan) override {
        if (files_) summaries_.push_back(category_text(category, scan, language_));
        else out_.line(category_text(category, scan, language_));
    }

    void finish(const Count& total, bool) override {
        for (const std::string& summary : summaries_) out_.line(summary);
        out_.line(pick(language_, "合计: ", "Total: ") + file_count_text(total.files, language_) + ", " +
                  size_with_bytes(total.bytes, language_));
    }

private:
    const bool files_;
    const TextLanguage language_;
    Output& out_;
    std::vector<std::string> summaries_;
    std::string line_;
};

}  // namespace

std::unique_ptr<ScanWriter> make_scan_writer(const Options& options, Output& out) {
    if (options.json) return std::make_unique<JsonScanWriter>(options.files, out);
    return std::make_unique<TextScanWriter>(options.files, options.language, out);
}

}  // namespace kestrune::cli
