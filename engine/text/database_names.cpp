#include "database_names.h"

#include <array>

namespace kestrune {
namespace {

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_folded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowered(a[i]) != lowered(b[i])) return false;
    return true;
}

bool ends_with_folded(std::string_view name, std::string_view suffix) {
    return name.size() >= suffix.size() && equal_folded(name.substr(name.size() - suffix.size()), suffix);
}

constexpr std::array<std::string_view, 8> database_suffixes = {".db",       ".db3", ".sqlite", ".sqlite3",
                                                               ".sqlitedb", "-wal", "-shm",    "-journal"};

// SQLite files of a Chromium profile, named without a suffix.
constexpr std::array<std::string_view, 20> profile_databases = {"Cookies",
                                                                "Extension Cookies",
                                                                "Safe Browsing Cookies",
                                                                "Login Data",
                                                                "Login Data For Account",
                                                                "History",
                                                                "Web Data",
                                                                "Account Web Data",
                                                                "Favicons",
                                                                "Top Sites",
                                                                "Shortcuts",
                                                                "Network Action Predictor",
                                                                "QuotaManager",
                                                                "Trust Tokens",
                                                                "Reporting and NEL",
                                                                "DIPS",
                                                                "Media History",
                                                                "Affiliation Database",
                                                                "SharedStorage",
                                                                "heavy_ad_intervention_opt_out"};

constexpr std::array<std::string_view, 8> database_folders = {
    "DBFiles", "db_storage", "Msg", "nt_db", "databases", "IndexedDB", "Local Storage", "Session Storage"};

}  // namespace

bool is_database_file(std::string_view name) {
    if (name.empty()) return false;
    // Most names end in none of the suffixes' last letters: one test decides.
    switch (lowered(name.back())) {
        case 'b':
        case '3':
        case 'e':
        case 'l':
        case 'm':
            for (std::string_view suffix : database_suffixes)
                if (ends_with_folded(name, suffix)) return true;
            break;
        default:
            break;
    }
    if (name.find('.') != std::string_view::npos) return false;
    for (std::string_view database : profile_databases)
        if (equal_folded(name, database)) return true;
    return false;
}

bool is_database_folder(std::string_view name) {
    for (std::string_view folder : database_folders)
        if (equal_folded(name, folder)) return true;
    return false;
}

}  // namespace kestrune
