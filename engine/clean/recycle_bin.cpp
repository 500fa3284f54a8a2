/*
 * Works out, from a list of files and from the disk, how trashed items, their records and their
 * folders belong together on Linux and on Windows. Most of it reads only the list: a file's chain
 * of folders and its name tell which item it belongs to, and whether it is a record. The disk is
 * asked in two places: whether an item is gone, so that its record may go, and what a record says
 * of the item's former path. Where the disk gives no clear answer, the item counts as present, so
 * its record is kept.
 */
#include "recycle_bin.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "native_text.h"
#include "os_scan.h"

namespace kestrune {
namespace {

using FolderId = FileList::FolderId;

// Item names are found by cutting exactly this ending off; a file called just ".trashinfo" names
// no item and is not taken as a record.
constexpr std::string_view record_suffix = ".trashinfo";

// The folders from the root down to `folder`.
std::vector<FolderId> chain_of(const FileList& files, FolderId folder) {
    std::vector<FolderId> chain;
    // The climb ends at a root, whose parent is no_folder. After the reversal element 0 is the
    // root and element n lies n levels below it, which is what the callers index by; a file
    // directly in a root gives a chain of one.
    for (FolderId at = folder; at != FileList::no_folder; at = files.folder_parent(at)) chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Trailing separators are dropped first, so "/t/files/" and "/t/files" both give "files".
std::string_view last_component(std::string_view path, PathStyle style) {
    while (path.size() > 1 && ends_with_separator(path, style)) path.remove_suffix(1);
    const std::size_t at = path.find_last_of(style == PathStyle::windows ? "\\/" : "/");
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

// "/t/files" gives "/t". The result is empty both for a bare name and for a folder directly under
// "/", so callers cannot tell those two apart.
std::string_view parent_part(std::string_view path, PathStyle style) {
    while (path.size() > 1 && ends_with_separator(path, style)) path.remove_suffix(1);
    const std::size_t at = path.find_last_of(style == PathStyle::windows ? "\\/" : "/");
    return at == std::string_view::npos ? std::string_view() : path.substr(0, at);
}

// "$R" or "$I" (any case) and a name behind it.
bool has_prefix(std::string_view name, char letter) {
    // The length test demands at least one character after the prefix; a bare "$R" names no item.
    return name.size() > 2 && name[0] == '$' && (name[1] == letter || name[1] == letter + ('a' - 'A'));
}

// What names a row's item, the same for its file and its record; nullopt
// for a row of no item.
std::optional<std::string> item_key(const FileList& files, std::size_t row, PathStyle style) {
    const std::vector<FolderId> chain = chain_of(files, files.folder_of(row));
    const std::string_view root = files.folder_name(chain.front());
    const std::string_view name = files.name(row);
    std::string key;
    if (style == PathStyle::posix) {
        // TRASH/files/NAME[/...] and TRASH/info/NAME.trashinfo
        key = parent_part(root, style);
        // A path cannot contain NUL, so the two halves of a key cannot run together: "a" with "bc"
        // differs from "ab" with "c".
        key += '\0';
        const std::string_view kind = last_component(root, style);
        if (kind == "files") {
            // Everything below a trashed folder takes the name of that top folder:
            // /t/files/a/b/c.txt and the record /t/info/a.trashinfo both get the key made of "/t"
            // and "a".
            key += chain.size() > 1 ? files.folder_name(chain[1]) : name;
        } else if (kind == "info" && chain.size() == 1 && name.size() > record_suffix.size() &&
                   name.ends_with(record_suffix)) {
            key += name.substr(0, name.size() - record_suffix.size());
        } else {
            return std::nullopt;
        }
        return key;
    }
    // BIN\USER\$Rxxx[.ext][\...] and BIN\USER\$Ixxx[.ext]
    if (chain.size() < 2) return std::nullopt;
    // The user's folder is part of the key, so equal item names of two users stay separate items.
    key = files.folder_path(chain[1]);
    key += '\0';
    if (chain.size() > 2) {
        const std::string_view top = files.folder_name(chain[2]);
        if (!has_prefix(top, 'R')) return std::nullopt;
        key += top.substr(2);
    } else if (has_prefix(name, 'R') || has_prefix(name, 'I')) {
        // "$RAB.txt" and "$IAB.txt" both leave "AB.txt", which is what pairs a file with its
        // record.
        key += name.substr(2);
    } else {
        return std::nullopt;
    }
    return key;
}

// The identity of the list's root at `path`, if it has one.
std::optional<FolderIdentity> root_identity_named(const FileList& files, std::string_view path) {
    // Folder ids run from 0 without gaps. A root of that name without an identity does not end the
    // search, as a later one may have it.
    for (FolderId folder = 0; folder < files.folder_count(); ++folder)
        if (files.folder_parent(folder) == FileList::no_folder && files.folder_name(folder) == path)
            if (const std::optional<FolderIdentity> identity = files.root_identity(folder)) return identity;
    return std::nullopt;
}

// The comparison is on the exact text, so a root counts only when it is spelt as in
// recycle_folders.
bool is_recycle_folder(std::string_view root, const std::vector<std::string>& recycle_folders) {
    return std::find(recycle_folders.begin(), recycle_folders.end(), root) != recycle_folders.end();
}

// A name as this system tells names apart: Windows finds "$rAB" for "$RAB",
// so an item whose name differs from its record's only in case is there.
std::string name_key(std::string_view name) {
    std::string key(name);
    // This asks for the native style, not a `style` argument, because the names are compared with
    // those on this machine's disk. Only the letters A to Z are folded.
    if (native_path_style == PathStyle::windows)
        for (char& c : key)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

// The names in `folder` (as name_key gives them); nullopt when it cannot be
// listed.
std::optional<std::unordered_set<std::string>> names_in(std::optional<os::ScanFolder> folder) {
    os::Listing listing;
    // A folder that cannot be opened or listed must not look like an empty one: an empty set would
    // mean that every item in it is gone.
    if (!folder || !folder->list(listing)) return std::nullopt;
    std::unordered_set<std::string> names;
    for (const os::ListedEntry& entry : listing.entries) names.emplace(name_key(listing.name(entry)));
    return names;
}

// The names in a folder of trashed items: none when it is gone itself,
// nullopt when that cannot be told. A user's folder in the recycle bin is
// reached from the recycle bin's own, as the walk reached it.
std::optional<std::unordered_set<std::string>> items_in(const std::string& root, const std::string& folder,
                                                        const std::optional<FolderIdentity>& identity) {
    // The root the scan listed, or nothing.
    const auto open_bin = [&]() -> std::optional<os::ScanFolder> {
        std::optional<os::ScanFolder> bin = os::ScanFolder::open_root(root);
        // A different folder now standing at the same path says nothing about the items the scan
        // saw, so it is treated like one that failed to open.
        if (bin && identity && bin->identity() != identity) return std::nullopt;
        return bin;
    };
    // An empty `folder` means that the items lie in the root itself, as on Linux.
    if (folder.empty()) {
        if (auto names = names_in(open_bin())) return names;
        if (identity) return std::nullopt;  // the folder listed is not there: cannot be told
        const std::string_view parent = parent_part(root, native_path_style);
        if (parent.empty()) return std::nullopt;
        const auto beside = names_in(os::ScanFolder::open_root(std::string(parent)));
        // The listing failed, so the parent decides. If it still shows the folder's name, the
        // folder exists but cannot be read, and nothing can be told; only when the name is missing
        // there is the folder known to be gone.
        if (!beside || beside->count(name_key(last_component(root, native_path_style)))) return std::nullopt;
        return std::unordered_set<std::string>();
    }
    std::optional<os::ScanFolder> bin = open_bin();
    if (!bin) return std::nullopt;
    // The child is opened through the handle of the bin that was just checked, so the identity
    // check covers the folder listed here too.
    if (auto names = names_in(bin->open_child(folder.c_str()))) return names;
    // The same test as for the root, with the bin itself as the parent. Its handle is given up
    // here, so `bin` must not be used after this line.
    const auto beside = names_in(std::move(bin));
    if (!beside || beside->count(name_key(folder))) return std::nullopt;
    return std::unordered_set<std::string>();
}

}  // namespace

// Paths come in catalogue order with any repeats kept; the callers only search this list.
std::vector<std::string> recycle_bin_folders(const std::vector<Category>& categories) {
    std::vector<std::string> folders;
    for (const Category& category : categories) {
        if (category.key != recycle_bin_key) continue;
        for (const Subcategory& sub : category.subcategories)
            folders.insert(folders.end(), sub.paths.begin(), sub.paths.end());
    }
    return folders;
}

// Groups rows by counting: the first pass numbers the items and counts their rows, the second
// places each row in its item's stretch of rows_. Rows of items 0, 1, 0 give first_row_ {0, 2, 3}
// and rows_ {0, 2, 1}.
RecycleItems::RecycleItems(const FileList& files, PathStyle style) : item_of_(files.size(), no_item) {
    std::unordered_map<std::string, std::uint32_t> items;
    std::vector<std::size_t> counts;
    for (std::size_t row = 0; row < files.size(); ++row) {
        std::optional<std::string> key = item_key(files, row, style);
        if (!key) continue;
        // The offered number is the next free one and is used only for a new key, which then needs
        // its own counter; so numbers and counters stay in step.
        const auto [at, added] =
            items.try_emplace(std::move(*key), static_cast<std::uint32_t>(counts.size()));
        if (added) counts.push_back(0);
        item_of_[row] = at->second;
        ++counts[at->second];
    }
    first_row_.assign(counts.size() + 1, 0);
    for (std::size_t item = 0; item < counts.size(); ++item)
        first_row_[item + 1] = first_row_[item] + counts[item];
    rows_.resize(first_row_.back());
    // Each item's next free place, starting at its first. Rows are visited in ascending order, so
    // every stretch keeps list order.
    std::vector<std::size_t> filled(first_row_.begin(), first_row_.end() - 1);
    for (std::size_t row = 0; row < files.size(); ++row)
        if (item_of_[row] != no_item) rows_[filled[item_of_[row]]++] = row;
}

std::vector<std::size_t> RecycleItems::rows_with(std::size_t row) const {
    // A row past the end is answered like one of no item, so the lookup below stays within its
    // bounds.
    if (row >= item_of_.size() || item_of_[row] == no_item) return {row};
    const std::uint32_t item = item_of_[row];
    return std::vector<std::size_t>(rows_.begin() + static_cast<std::ptrdiff_t>(first_row_[item]),
                                    rows_.begin() + static_cast<std::ptrdiff_t>(first_row_[item + 1]));
}

std::vector<FolderId> emptied_item_folders(const FileList& files, const std::vector<bool>& removed,
                                           const std::vector<std::string>& recycle_folders, PathStyle style) {
    std::vector<std::pair<std::size_t, FolderId>> found;  // (depth, folder)
    std::vector<bool> seen(files.folder_count(), false);
    // -1 means not looked at yet, 0 not a bin folder, 1 a bin folder; the answer is kept per root,
    // since many files share one.
    std::vector<signed char> root_is_bin(files.folder_count(), -1);
    for (std::size_t i = 0; i < files.size() && i < removed.size(); ++i) {
        // A folder is marked together with all its ancestors inside the item, so a marked one
        // means the whole chain is already in `found`.
        if (!removed[i] || seen[files.folder_of(i)]) continue;
        const std::vector<FolderId> chain = chain_of(files, files.folder_of(i));
        signed char& bin = root_is_bin[chain.front()];
        if (bin < 0) {
            const std::string_view root = files.folder_name(chain.front());
            bin = is_recycle_folder(root, recycle_folders) &&
                  (style == PathStyle::windows || last_component(root, style) == "files");
        }
        // Linux: every folder below Trash/files lies in an item. Windows: the
        // user folders stay; an item is a $R folder.
        std::size_t first = 1;
        if (style == PathStyle::windows) {
            // The chain is bin, user, item folder. A file lying directly in the user's folder is
            // an item by itself and leaves no folder to remove.
            if (chain.size() < 3 || !has_prefix(files.folder_name(chain[2]), 'R')) continue;
            first = 2;
        }
        if (!bin) continue;
        // Each folder on the way down is listed, even one that held no file itself: deleting
        // a/b/c.txt yields both a and b.
        for (std::size_t depth = first; depth < chain.size(); ++depth) {
            if (seen[chain[depth]]) continue;
            seen[chain[depth]] = true;
            found.emplace_back(depth, chain[depth]);
        }
    }
    // Depth counts from the root, so a child always sorts ahead of its parent, which can only be
    // removed once the child has left it.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<FolderId> folders;
    folders.reserve(found.size());
    for (const auto& [depth, folder] : found) folders.push_back(folder);
    return folders;
}

std::vector<TrashRecord> trash_records(const FileList& files, const std::vector<std::string>& recycle_folders,
                                       PathStyle style) {
    std::vector<TrashRecord> records;
    // Finding the identity walks all folders of the list, so the result is kept per folder of
    // items, a missing identity included.
    std::unordered_map<std::string, std::optional<FolderIdentity>> items_identities;
    for (std::size_t row = 0; row < files.size(); ++row) {
        const std::vector<FolderId> chain = chain_of(files, files.folder_of(row));
        const std::string_view root = files.folder_name(chain.front());
        if (!is_recycle_folder(root, recycle_folders)) continue;
        const std::string_view name = files.name(row);
        if (style == PathStyle::posix) {
            // Only files directly in the info folder are records; for /t/info/a.trashinfo the
            // items folder is /t/files and the item is "a".
            if (chain.size() != 1 || last_component(root, style) != "info" ||
                name.size() <= record_suffix.size() || !name.ends_with(record_suffix))
                continue;
            std::string items = join_path(parent_part(root, style), "files", style);
            auto known = items_identities.find(items);
            if (known == items_identities.end())
                known = items_identities.emplace(items, root_identity_named(files, items)).first;
            // This is copied out before `items` is moved into the record.
            const std::optional<FolderIdentity> identity = known->second;
            records.push_back(TrashRecord{row,
                                          std::move(items),
                                          {},
                                          std::string(name.substr(0, name.size() - record_suffix.size())),
                                          identity});
        } else {
            // A chain of exactly two is the bin and the user's folder. An "$I..." file deeper down
            // is part of a trashed folder's contents, not a record.
            if (chain.size() != 2 || !has_prefix(name, 'I')) continue;
            // The capital R is put back whatever the case of the record's own prefix; name_key
            // evens that out when the name is looked up on Windows.
            std::string item = "$R";
            item += name.substr(2);
            records.push_back(TrashRecord{row, std::string(root), std::string(files.folder_name(chain[1])),
                                          std::move(item), files.root_identity(chain.front())});
        }
    }
    return records;
}

std::vector<bool> items_gone(const std::vector<TrashRecord>& records) {
    std::unordered_map<std::string, std::optional<std::unordered_set<std::string>>> folders;
    std::vector<bool> gone;
    gone.reserve(records.size());
    for (const TrashRecord& record : records) {
        // Root and folder together name the place that is listed, so records of one folder share a
        // single listing and are all judged by the same state of it.
        std::string key = record.items_root;
        key += '\0';
        key += record.items_folder;
        auto at = folders.find(key);
        if (at == folders.end())
            at = folders
                     .emplace(std::move(key),
                              items_in(record.items_root, record.items_folder, record.items_identity))
                     .first;
        // Without a listing the answer is false, which keeps the record. Answers stay in the order
        // of `records`, and records() pairs them up by index.
        gone.push_back(at->second && !at->second->count(name_key(record.item_name)));
    }
    return gone;
}

RecycleBinBookkeeping::RecycleBinBookkeeping(const FileList& files,
                                             const std::vector<std::string>& recycle_folders, PathStyle style)
    : files_(files), recycle_folders_(recycle_folders), style_(style) {
    // Both per-row vectors stay empty here, and is_record() and removed() test for that before
    // they index.
    if (recycle_folders_.empty()) return;
    records_ = trash_records(files, recycle_folders_, style);
    is_record_.assign(files.size(), false);
    for (const TrashRecord& record : records_) is_record_[record.row] = true;
    removed_.assign(files.size(), false);
}

std::vector<RecycleBinBookkeeping::Record> RecycleBinBookkeeping::records() const {
    // The disk is asked at this moment, so the call has to come after the items' deletion; made
    // earlier, it would report them as still there.
    const std::vector<bool> gone = items_gone(records_);
    std::vector<Record> out;
    out.reserve(records_.size());
    for (std::size_t r = 0; r < records_.size(); ++r) out.push_back({records_[r].row, gone[r]});
    return out;
}

namespace {

// The caller must make sure that `width` bytes exist from `at` on, eight at most. Bytes 34 12 give
// 0x1234; going through unsigned char keeps bytes from 80 up from being sign-extended.
std::uint64_t little_endian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
    return value;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A record is a small file: a $I record is at most a few kilobytes.
constexpr std::size_t record_limit = 70000;

}  // namespace

std::optional<std::string> record_original_path(std::string_view record, PathStyle style) {
    if (style == PathStyle::windows) {
        // Version (8 bytes), the item's size (8), when it was deleted (8);
        // version 1: the path in 260 UTF-16 units; version 2: their number
        // (4 bytes, the final NUL counted) and then the path.
        if (record.size() < 28) return std::nullopt;
        const std::uint64_t version = little_endian(record, 0, 8);
        std::size_t at = 24, units = 260;
        if (version == 2) {
            // The stored count is not trusted for the size: the loop also stops where the bytes
            // end, so a count that is too large just reads what is there.
            units = static_cast<std::size_t>(little_endian(record, 24, 4));
            at = 28;
        } else if (version != 1) {
            return std::nullopt;
        }
        std::u16string path;
        for (std::size_t i = 0; i < units && at + 2 * i + 1 < record.size(); ++i) {
            const auto unit = static_cast<char16_t>(little_endian(record, at + 2 * i, 2));
            // Version 1 pads its fixed field and version 2 counts the final NUL, so the path ends
            // at the first zero unit in both.
            if (unit == 0) break;
            path += unit;
        }
        if (path.empty()) return std::nullopt;
        return wtf8_from_utf16(std::u16string_view(path));
    }
    // [Trash Info] / Path=... (percent-encoded) / DeletionDate=...
    std::size_t line = 0;
    while (line < record.size()) {
        std::size_t end = record.find('\n', line);
        // A last line without a line break is still read; `line` then moves past the end and the
        // loop finishes.
        if (end == std::string_view::npos) end = record.size();
        std::string_view text = record.substr(line, end - line);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.starts_with("Path=")) {
            text.remove_prefix(5);
            std::string path;
            for (std::size_t i = 0; i < text.size(); ++i) {
                // "a%20b" becomes "a b". A percent sign without two hex digits behind it, as in
                // "50%", is kept as it stands.
                if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 &&
                    hex_digit(text[i + 2]) >= 0) {
                    path += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
                    i += 2;
                } else {
                    path += text[i];
                }
            }
            if (path.empty()) return std::nullopt;
            return path;
        }
        line = end + 1;
    }
    return std::nullopt;
}

// Works in two passes, because a record may come later in the list than its item: first all
// records are read, then each item looks up its path by the shared key.
std::vector<TrashOrigin> trash_origins(const FileList& files, PathStyle style) {
    std::vector<TrashOrigin> origins(files.size());
    // Each record: the item it names, and where that came from.
    std::unordered_map<std::string, std::string> original_of;
    std::vector<std::optional<std::string>> keys(files.size());
    std::optional<os::ScanFolder> open;
    FolderId open_id = FileList::no_folder;
    for (std::size_t row = 0; row < files.size(); ++row) {
        keys[row] = item_key(files, row, style);
        if (!keys[row]) continue;
        const std::vector<FolderId> chain = chain_of(files, files.folder_of(row));
        const std::string_view name = files.name(row);
        const bool record =
            style == PathStyle::posix
                ? chain.size() == 1 && last_component(files.folder_name(chain.front()), style) == "info"
                : chain.size() == 2 && has_prefix(name, 'I');
        if (!record) continue;
        origins[row].is_record = true;
        // Read inside its folder (opened from the top, as a walk opens a
        // root), without waiting on another program; a folder's records are
        // next to each other in the list, so it is opened once for them.
        if (files.folder_of(row) != open_id) {
            // The id is noted even when opening fails, so a folder that cannot be opened is not
            // tried again for each of its records in a row.
            open_id = files.folder_of(row);
            open = os::ScanFolder::open_root(files.folder_path(open_id));
        }
        // A record that cannot be read is still marked as one; its item merely keeps an empty
        // original path.
        if (!open) continue;
        if (const std::optional<std::string> bytes =
                open->read_small_file(std::string(name).c_str(), record_limit))
            if (std::optional<std::string> original = record_original_path(*bytes, style))
                original_of.emplace(*keys[row], std::move(*original));
    }
    for (std::size_t row = 0; row < files.size(); ++row) {
        if (!keys[row] || origins[row].is_record) continue;
        const auto found = original_of.find(*keys[row]);
        if (found == original_of.end()) continue;
        // Below a trashed folder: the folders under it, then the name.
        const std::vector<FolderId> chain = chain_of(files, files.folder_of(row));
        // The position in the chain of a trashed folder: right below the root on Linux, below the
        // user's folder on Windows.
        const std::size_t item_depth = style == PathStyle::posix ? 1 : 2;
        std::string path = found->second;
        // A shorter chain means that the row is the trashed item itself, and the record's path is
        // already complete.
        if (chain.size() > item_depth) {
            // Starts behind the trashed folder, whose name the record's path already ends in. If
            // "a" came from /docs/a, the row a/b/c.txt gets /docs/a/b/c.txt.
            for (std::size_t at = item_depth + 1; at < chain.size(); ++at)
                append_path(path, files.folder_name(chain[at]), style);
            append_path(path, files.name(row), style);
        }
        origins[row].original_path = std::move(path);
    }
    return origins;
}

}  // namespace kestrune
