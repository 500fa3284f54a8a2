#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database_names.h"
#include "os_scan.h"
#include "suffix_match.h"

namespace kestrune {

// Sorts a listed folder's entries into the files a walk keeps and the
// subfolders it walks, both in listing order: `on_subfolder(entry)` for each
// real subfolder, `on_file(entry, size)` for each kept file. Every walk uses
// this one rule, so that all of them find the same files. With
// `leave_out_databases` no database is kept and no database folder walked
// (database_names.h), as a scan of the catalogue walks.
template <class OnSubfolder, class OnFile>
void sort_listing(const os::ScanFolder& folder, const os::Listing& listing,
                  const std::vector<std::string>& extensions, bool leave_out_databases,
                  OnSubfolder on_subfolder, OnFile on_file) {
    using os::EntryKind;
    for (const os::ListedEntry& entry : listing.entries) {
        const char* name = listing.c_name(entry);
        EntryKind kind = entry.kind;
        std::optional<std::uint64_t> size;
        if (entry.size_known) size = entry.size;
        if (kind == EntryKind::unknown) {
            const std::optional<os::EntryStat> st = folder.stat(name, false);
            if (!st) continue;
            kind = st->kind;
            if (kind == EntryKind::file) size = st->size;
        }
        if (kind == EntryKind::folder) {
            if (!leave_out_databases || !is_database_folder(listing.name(entry))) on_subfolder(entry);
            continue;
        }
        if (kind == EntryKind::skip) continue;
        // The name decides before any further system call.
        if (!matches_extensions(listing.name(entry), extensions)) continue;
        if (leave_out_databases && is_database_file(listing.name(entry))) continue;
        if (kind == EntryKind::link || !size) {
            // Only a POSIX listing gets here: it names links without saying
            // where they lead, and gives no sizes. Windows listings say both,
            // and a link there is never looked through. A file gone since
            // the listing is left out.
            const std::optional<os::EntryStat> st = folder.stat(name, true);
            if (!st || st->kind == EntryKind::folder) continue;
            size = st->size;
        }
        on_file(entry, *size);
    }
}

}  // namespace kestrune
