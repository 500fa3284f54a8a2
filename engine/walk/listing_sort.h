#pragma once

#include <cstdint>
#include <optional>

#include "database_names.h"
#include "file_filter.h"
#include "os_scan.h"
#include "path_join.h"

namespace kestrune {

// Sorts a listed folder's entries into the files a walk keeps and the
// subfolders it walks, both in listing order: `on_subfolder(entry)` for each
// real subfolder, `on_file(entry, size)` for each file `filter` keeps. Every
// walk uses this one rule, so that all of them find the same files. With
// `leave_out_databases` no database is kept and no database folder walked
// (database_names.h), as a scan of the catalogue walks.
template <class OnSubfolder, class OnFile>
void sort_listing(const os::ScanFolder& folder, const os::Listing& listing, const FileFilter& filter,
                  bool leave_out_databases, OnSubfolder on_subfolder, OnFile on_file) {
    using os::EntryKind;
    const bool regular_only = filter.regular_only && native_path_style == PathStyle::posix;
    for (const os::ListedEntry& entry : listing.entries) {
        const char* name = listing.c_name(entry);
        EntryKind kind = entry.kind;
        std::optional<std::uint64_t> size;
        if (entry.size_known) size = entry.size;
        // The entry's own facts, when a call was needed for them.
        std::optional<os::EntryStat> own;
        if (kind == EntryKind::unknown) {
            own = folder.stat(name, false);
            if (!own) continue;
            kind = own->kind;
            if (kind == EntryKind::file) size = own->size;
        }
        if (kind == EntryKind::folder) {
            if (!leave_out_databases || !is_database_folder(listing.name(entry))) on_subfolder(entry);
            continue;
        }
        if (kind == EntryKind::skip) continue;
        // The name decides before any further system call.
        if (!filter.takes_name(listing.name(entry))) continue;
        if (leave_out_databases && is_database_file(listing.name(entry))) continue;
        std::optional<os::FileTime> modified;
        if (entry.modified_known) modified = entry.modified;
        if (regular_only || (filter.modified_by && !modified)) {
            // A POSIX listing tells neither; one stat of the entry itself
            // tells both, and the size. A link is never a regular file.
            if (regular_only && kind == EntryKind::link) continue;
            if (!own) own = folder.stat(name, false);
            if (!own || own->kind == EntryKind::folder) continue;
            if (regular_only && !own->regular) continue;
            kind = own->kind;
            if (kind == EntryKind::file) size = own->size;
            modified = own->modified;
        }
        if (!filter.takes_time(modified)) continue;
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
