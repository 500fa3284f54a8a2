#include "scanner.h"

#include <new>
#include <optional>

#include "os_scan.h"
#include "suffix_match.h"

namespace kestrune {
namespace {

using os::EntryKind;

// A folder on the path from the root to the one being walked.
struct Frame {
    os::ScanFolder folder;
    std::size_t parent;        // index in the stack; unused for the root
    std::string name;          // for the root, the whole path
    FileList::FolderId id = FileList::no_folder;  // given when a file below it is kept
    std::string subfolders;    // NUL-terminated names, in listing order
    std::size_t next = 0;      // offset of the next subfolder to walk
};

class Walk {
public:
    Walk(const std::vector<std::string>& extensions, FileList& out)
        : extensions_(extensions), out_(out) {}

    void run(const std::string& root) {
        std::optional<os::ScanFolder> folder = os::ScanFolder::open_root(root);
        if (!folder) return;
        stack_.clear();
        if (!enter(std::move(*folder), 0, root)) return;
        while (!stack_.empty()) {
            Frame& top = stack_.back();
            if (top.next >= top.subfolders.size()) {
                stack_.pop_back();
                continue;
            }
            const char* name = top.subfolders.data() + top.next;
            const std::string_view name_view(name);
            top.next += name_view.size() + 1;
            if (std::optional<os::ScanFolder> child = top.folder.open_child(name))
                enter(std::move(*child), stack_.size() - 1, std::string(name_view));
        }
    }

private:
    // Lists a folder, keeps its files and pushes it to walk its subfolders.
    bool enter(os::ScanFolder folder, std::size_t parent, std::string name) {
        if (!folder.list(listing_)) return false;
        stack_.push_back(Frame{std::move(folder), parent, std::move(name), FileList::no_folder, {}, 0});
        const std::size_t at = stack_.size() - 1;
        for (const os::ListedEntry& entry : listing_.entries) {
            const char* entry_name = listing_.c_name(entry);
            EntryKind kind = entry.kind;
            std::optional<std::uint64_t> size;
            if (entry.size_known) size = entry.size;
            if (kind == EntryKind::unknown) {
                const std::optional<os::EntryStat> st = stack_[at].folder.stat(entry_name, false);
                if (!st) continue;
                kind = st->kind;
                if (kind == EntryKind::file) size = st->size;
            }
            if (kind == EntryKind::folder) {
                stack_[at].subfolders.append(entry_name, entry.name_size + 1);
                continue;
            }
            if (kind == EntryKind::skip) continue;
            // The name decides before any further system call.
            if (!matches_extensions(listing_.name(entry), extensions_)) continue;
            if (kind == EntryKind::link || !size) {
                const std::optional<os::EntryStat> st = stack_[at].folder.stat(entry_name, true);
                if (!st || st->kind == EntryKind::folder) continue;
                size = st->size;
            }
            out_.add_file(folder_id(at), listing_.name(entry), *size);
        }
        return true;
    }

    FileList::FolderId folder_id(std::size_t at) {
        Frame& frame = stack_[at];
        if (frame.id == FileList::no_folder)
            frame.id = at == 0 ? out_.add_root(frame.name)
                               : out_.add_folder(folder_id(frame.parent), frame.name);
        return stack_[at].id;
    }

    const std::vector<std::string>& extensions_;
    FileList& out_;
    std::vector<Frame> stack_;
    os::Listing listing_;
};

}  // namespace

FileList scan_directory(const std::string& dir_path, const std::vector<std::string>& extensions) {
    FileList files;
    try {
        Walk(extensions, files).run(dir_path);
    } catch (const std::bad_alloc&) {
        // Out of memory part-way: keep what was gathered.
    }
    files.shrink_to_fit();
    return files;
}

}  // namespace kestrune
