#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_list.h"
#include "file_times.h"
#include "file_list_sort.h"
#include "prepared_rows.h"

// The check state of each row of a card's list. Rows nobody has touched since
// the card was filled show on the list's own white; touched ones get their
// own tint. A clean's deleted files stay listed, greyed and struck through,
// and can no longer be checked.
enum class RowMark : std::uint8_t { untouched, unchecked, checked, deleted };
using RowMarks = std::vector<RowMark>;

// The four columns of a card's file list (mark, name, path, size) over a
// category's FileList and its row marks. Nothing is stored per row but the
// mark: a card with a million files costs a byte per file here, and checking
// a whole category is one change notification.
//
// Rows can be shown sorted by name, path or size. Sorting reorders only what
// is shown: every row number below is a row as shown, and the marks and the
// files stay in scan order, which is the order a clean deletes in.
//
// The model shares the ownership of what it shows with the application's
// per-category maps, so neither has to outlive the other. In the recycle bin
// a trashed item's file (every file of a trashed folder) and its record are
// one: deleting one without the other leaves a broken entry. The model is
// then given the category's items, grouped once per scan result, and every
// change of a row's mark goes to all the rows of its item.
class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { select_column, name_column, path_column, size_column, modified_column, column_count };
    using SortKey = kestrune::SortKey;
    using RowOrder = kestrune::RowOrder;
    using SortOrders = kestrune::SortOrders;

    using QAbstractTableModel::QAbstractTableModel;

    // Shows `files` in scan order, every row marked untouched in `marks`
    // (resized to match); `prepared.items`, when given, groups the rows of
    // `files`, and `prepared.orders` holds their sorted orders.
    void set_rows(std::shared_ptr<const kestrune::FileList> files, std::shared_ptr<RowMarks> marks,
                  PreparedRows prepared = {});

    // A click on a column's heading: name and path sort ascending, then
    // descending, then return to scan order; size and time descending first
    // (the largest, the newest), then ascending; another column starts over.
    // The rows then show other files: a layout change, with every persistent
    // index moved to its file's new row.
    void click_heading(int column);
    void sort_rows(std::optional<kestrune::SortKey> key, bool descending = false);
    std::optional<kestrune::SortKey> sort_key() const { return sort_key_; }
    bool sort_descending() const { return descending_; }
    static std::optional<kestrune::SortKey> key_of(int column);
    static int column_of(kestrune::SortKey key);

    // The index into the files of a row as shown, and the rows that show
    // `files` (-1 for a file shown in no row: a trashed item's record).
    std::size_t file_index(int row) const;
    std::vector<int> rows_of(const std::vector<std::size_t>& files) const;
    std::string path(int row) const;
    // When the file of index `file` was last modified (seconds since 1970,
    // UTC), read from the file system the first time it is asked for.
    std::optional<std::int64_t> modified(std::size_t file) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    bool is_checked(int row) const;
    bool is_deleted(int row) const;
    // Inverts a row's flag (and its item's); returns the new one. A deleted
    // row stays as it is.
    bool toggle(int row);
    // Sets every row's flag.
    void set_all(bool checked);
    // Sets the flag of each of `rows` (and of their items).
    void set_checked(const std::vector<int>& rows, bool checked);
    // The same by index into the files, whatever the order shown.
    bool is_file_checked(std::size_t file) const;
    void set_files_checked(const std::vector<std::size_t>& files, bool checked);
    std::size_t checked_count() const { return checked_count_; }
    std::uint64_t checked_size() const { return checked_size_; }
    // The files that may be the user's own: the rows `[first, last)` of
    // `ranges` (indexes into the files, in order, not overlapping). The
    // checked ones are counted apart.
    void set_user_rows(std::vector<std::pair<std::size_t, std::size_t>> ranges);
    std::size_t checked_user_count() const { return checked_user_count_; }
    std::uint64_t checked_user_size() const { return checked_user_size_; }
    // Rows whose files a clean has not deleted.
    std::size_t live_count() const { return files_ ? files_->size() - deleted_count_ : 0; }
    // Marks `files` (indexes into the files) deleted: unchecked for good.
    void mark_deleted(const std::vector<std::size_t>& files);

Q_SIGNALS:
    // The checked rows changed: their count, their size or both.
    void checks_changed();

private:
    bool is_user_file(std::size_t file) const;
    // Where a trashed file was, as its record says; empty when unknown.
    const std::string& original_path(std::size_t file) const;
    // Counts `file` in (or, with -1, out of) the checked totals.
    void count_checked(std::size_t file, int sign);
    // The totals with every live row checked.
    void check_all_totals();
    // Sets the mark of each of `files` (indexes into the files).
    void mark_files(const std::vector<std::size_t>& files, bool checked);
    // `files` and every other file of their items.
    std::vector<std::size_t> with_items(std::vector<std::size_t> files) const;
    void rows_changed(int first, int last);

    std::shared_ptr<const kestrune::FileList> files_;
    std::shared_ptr<RowMarks> marks_;
    std::shared_ptr<const kestrune::RecycleItems> items_;
    std::shared_ptr<const SortOrders> orders_;
    std::shared_ptr<const std::vector<kestrune::TrashOrigin>> origins_;
    std::size_t checked_count_ = 0;
    std::size_t deleted_count_ = 0;
    std::uint64_t checked_size_ = 0;
    std::size_t checked_user_count_ = 0;
    std::uint64_t checked_user_size_ = 0;
    std::vector<std::pair<std::size_t, std::size_t>> user_rows_;
    // The modification times read so far; not_read where not yet.
    static constexpr std::int64_t not_read = INT64_MIN, unreadable = INT64_MIN + 1;
    mutable std::vector<std::int64_t> times_;
    mutable std::unique_ptr<kestrune::FileTimes> time_reader_;
    std::shared_ptr<const RowOrder> order_;  // the file of each row shown; none: scan order
    // The files shown, in scan order, where some are not (the recycle bin's
    // records); none: every file.
    std::shared_ptr<const RowOrder> shown_;
    std::optional<SortKey> sort_key_;
    bool descending_ = false;
};
