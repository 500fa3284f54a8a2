#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_types.h"
#include "file_list.h"
#include "path_join.h"

// The recycle bin holds each trashed item twice: its file (or folder) and a
// record of where it came from (Linux: Trash/files/NAME and
// Trash/info/NAME.trashinfo; Windows: $R... and $I... of the same name in a
// user's folder). Deleting one without the other leaves broken entries, and a
// trashed folder's files leave its folders behind.
namespace kestrune {

inline constexpr std::string_view recycle_bin_key = "recycle_bin";

// The folders of the recycle bin category of `categories`; none when absent.
std::vector<std::string> recycle_bin_folders(const std::vector<Category>& categories);

// The rows of a recycle bin category's list, grouped by trashed item.
class RecycleItems {
public:
    explicit RecycleItems(const FileList& files, PathStyle style = native_path_style);

    // Every row of the item that row `row` belongs to, in list order, `row`
    // included; `row` alone when it belongs to no item.
    std::vector<std::size_t> rows_with(std::size_t row) const;

private:
    static constexpr std::uint32_t no_item = UINT32_MAX;
    std::vector<std::uint32_t> item_of_;  // per row
    std::vector<std::size_t> first_row_;  // per item, into rows_; one more at the end
    std::vector<std::size_t> rows_;       // rows by item
};

// The folders of `files` inside a trashed item (Linux: any folder below
// Trash/files; Windows: a $R... folder and any folder below it) that held a
// file marked in `removed`, lying under one of `recycle_folders`; deepest
// first, so that each comes before its parent.
std::vector<FileList::FolderId> emptied_item_folders(const FileList& files, const std::vector<bool>& removed,
                                                     const std::vector<std::string>& recycle_folders,
                                                     PathStyle style = native_path_style);

// A row of a clean's list that is the record of a trashed item (Linux:
// Trash/info/NAME.trashinfo; Windows: $I... in a user's folder), with where
// its item lies: the folder of items (Linux: Trash/files, itself a folder of
// the recycle bin; Windows: the user's folder, `items_folder`, in the
// recycle bin's `items_root`) and the item's name (NAME; $R...).
struct TrashRecord {
    std::size_t row;
    std::string items_root;
    std::string items_folder;  // empty: the items lie in items_root itself
    std::string item_name;
    // The identity the scan found items_root with, where it is a root of the
    // list: the items are looked for only in that very folder.
    std::optional<FolderIdentity> items_identity = std::nullopt;
};

// The records among `files` that lie under one of `recycle_folders`, in list order.
std::vector<TrashRecord> trash_records(const FileList& files, const std::vector<std::string>& recycle_folders,
                                       PathStyle style = native_path_style);

// For each record, whether its item is gone from the disk now: its folder
// lists no entry of that name, or the folder itself is gone. Where the
// folder cannot be read, the item counts as still there. A user's folder is
// opened relative to the recycle bin's, as a walk opens it (never through a
// link, never waiting on another program), not by its path again; where the
// record knows the identity of its items' root, another folder there counts
// as not telling. Each folder is listed once.
std::vector<bool> items_gone(const std::vector<TrashRecord>& records);

// What a clean keeps track of in the recycle bin: a record goes only once its
// item is gone, so records wait until every other file is done; and the
// folders inside trashed items that the clean emptied go after the files.
// Without recycle bin folders it tracks nothing. `files` must outlive it.
class RecycleBinBookkeeping {
public:
    RecycleBinBookkeeping(const FileList& files, const std::vector<std::string>& recycle_folders,
                          PathStyle style = native_path_style);

    // Whether row `row` is the record of a trashed item, deleted after the rest.
    bool is_record(std::size_t row) const { return !is_record_.empty() && is_record_[row]; }
    // Row `row` was deleted.
    void removed(std::size_t row) {
        if (!removed_.empty()) removed_[row] = true;
    }

    // Hands `remove_folder` each folder inside a trashed item that held a
    // deleted file, deepest first. Should memory run short, the rest stay:
    // empty folders only.
    template <class RemoveFolder>
    void remove_emptied_folders(RemoveFolder remove_folder) const {
        if (recycle_folders_.empty()) return;
        try {
            for (const FileList::FolderId folder :
                 emptied_item_folders(files_, removed_, recycle_folders_, style_))
                remove_folder(folder);
        } catch (const std::bad_alloc&) {
        }
    }

    struct Record {
        std::size_t row;
        bool item_gone;  // as the disk shows it now
    };
    // The records, in list order, each with whether its item is gone now.
    std::vector<Record> records() const;

private:
    const FileList& files_;
    std::vector<std::string> recycle_folders_;
    PathStyle style_;
    std::vector<TrashRecord> records_;
    std::vector<bool> is_record_;  // per row; empty without recycle bin folders
    std::vector<bool> removed_;    // per row; the same
};

// Where a trashed item was before it was thrown away, from its record's
// bytes: a Windows $I record (version 1 or 2: the path in UTF-16) or a Linux
// .trashinfo (its Path=, percent-decoded). Native text; nullopt when the
// bytes are not such a record.
std::optional<std::string> record_original_path(std::string_view record, PathStyle style = native_path_style);

// What the user knows of each row of a recycle bin category's list (every
// root of `files` a folder of the recycle bin), as its record tells it.
struct TrashOrigin {
    bool is_record = false;     // the row is a record, which goes with its item
    std::string original_path;  // of an item's row: where it was (below a trashed folder, its place there);
                                // empty: unknown
};
std::vector<TrashOrigin> trash_origins(const FileList& files, PathStyle style = native_path_style);

}  // namespace kestrune
