/*
 * Feeds a table view with a list of files, their check marks and the order they are shown in. Two
 * numberings run through the code: a shown row and a file's index; file_index() turns the first
 * into the second, and marks, times and totals go by file index. set_rows() must come first, since
 * most methods use the files and marks without testing for them. Changes to marks widen to whole
 * recycle bin items, adjust the running totals, then notify the view. Sorting replaces only the
 * row order.
 */
#include "file_list_model.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <algorithm>

#include "recycle_bin.h"
#include "size_text.h"
#include "theme.h"

namespace {

// An exact byte count with a separator every three digits: 1,234,567.
QString grouped(std::uint64_t bytes) {
    // Commas go in from the right, so the positions still to come do not shift. For 123456 the
    // first is at 3, giving 123,456; the next would be 0, which ends the loop before a leading
    // comma.
    QString digits = QString::number(bytes);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return digits;
}

}  // namespace

// Everything indexed by file is replaced or cleared inside one model reset, because an index into
// the old list means nothing in the new one. Both `files` and `marks` must be non-null.
void FileListModel::set_rows(std::shared_ptr<const kestrune::FileList> files, std::shared_ptr<RowMarks> marks,
                             PreparedRows prepared) {
    beginResetModel();
    files_ = std::move(files);
    marks_ = std::move(marks);
    items_ = std::move(prepared.items);
    orders_ = std::move(prepared.orders);
    origins_ = std::move(prepared.origins);
    // A trashed item's record goes with it, and is no row of its own.
    shown_.reset();
    // The origins are looked up by file index, so they count here only when there is exactly one
    // for each file. Without a record among them shown_ stays null and every file is a row.
    if (origins_ && origins_->size() == files_->size() &&
        std::any_of(origins_->begin(), origins_->end(), [](const auto& o) { return o.is_record; })) {
        auto rows = std::make_shared<RowOrder>();
        for (std::uint32_t file = 0; file < origins_->size(); ++file)
            if (!(*origins_)[file].is_record) rows->push_back(file);
        shown_ = std::move(rows);
    }
    // The marks vector is shared with its other owners, so whatever it held is overwritten for
    // them too.
    marks_->assign(files_->size(), RowMark::untouched);
    checked_count_ = 0;
    deleted_count_ = 0;
    checked_size_ = 0;
    checked_user_count_ = 0;
    checked_user_size_ = 0;
    user_rows_.clear();
    // Cached times are indexed by the old files, and the reader was built from the old list; both
    // are made again on demand by modified().
    times_.clear();
    time_reader_.reset();
    // Null when every file is shown, which makes a row number and a file index the same.
    order_ = shown_;
    sort_key_.reset();
    descending_ = false;
    endResetModel();
    Q_EMIT checks_changed();
}

// Recounts from the marks, so it can be called after rows have been checked. Call it after
// set_rows(), which clears the ranges.
void FileListModel::set_user_rows(std::vector<std::pair<std::size_t, std::size_t>> ranges) {
    user_rows_ = std::move(ranges);
    checked_user_count_ = 0;
    checked_user_size_ = 0;
    if (!marks_) return;
    for (const auto& [first, last] : user_rows_)
        for (std::size_t file = first; file < last && file < marks_->size(); ++file)
            if ((*marks_)[file] == RowMark::checked) {
                ++checked_user_count_;
                checked_user_size_ += files_->file_size(file);
            }
    Q_EMIT checks_changed();
}

// The binary search relies on ranges that are in order and do not overlap. With [2,5) and [8,10),
// file 3 finds the first range and is inside; file 5 finds the second, which starts at 8, and is
// not.
bool FileListModel::is_user_file(std::size_t file) const {
    // The first range that ends after `file`.
    const auto range = std::upper_bound(user_rows_.begin(), user_rows_.end(), file,
                                        [](std::size_t f, const auto& r) { return f < r.second; });
    return range != user_rows_.end() && range->first <= file;
}

// Must run exactly once for each change into or out of the checked state, so callers look at the
// old mark first. The totals are unsigned: counting a file out twice would wrap them round.
void FileListModel::count_checked(std::size_t file, int sign) {
    const std::uint64_t size = files_->file_size(file);
    if (sign > 0) {
        ++checked_count_;
        checked_size_ += size;
    } else {
        --checked_count_;
        checked_size_ -= size;
    }
    if (user_rows_.empty() || !is_user_file(file)) return;
    if (sign > 0) {
        ++checked_user_count_;
        checked_user_size_ += size;
    } else {
        --checked_user_count_;
        checked_user_size_ -= size;
    }
}

// Counts again from the marks, so set_all() must have written them before. The user ranges are
// walked directly, which saves a range search for each file.
void FileListModel::check_all_totals() {
    checked_count_ = 0;
    checked_size_ = 0;
    checked_user_count_ = 0;
    checked_user_size_ = 0;
    for (std::size_t file = 0; file < marks_->size(); ++file)
        if ((*marks_)[file] == RowMark::checked) {
            ++checked_count_;
            checked_size_ += files_->file_size(file);
        }
    for (const auto& [first, last] : user_rows_)
        for (std::size_t file = first; file < last && file < marks_->size(); ++file)
            if ((*marks_)[file] == RowMark::checked) {
                ++checked_user_count_;
                checked_user_size_ += files_->file_size(file);
            }
}

// The mark column has no key, so a click on its heading leaves the order alone.
std::optional<kestrune::SortKey> FileListModel::key_of(int column) {
    switch (column) {
        case name_column:
            return kestrune::SortKey::name;
        case path_column:
            return kestrune::SortKey::path;
        case size_column:
            return SortKey::size;
        case modified_column:
            return SortKey::modified;
    }
    return std::nullopt;
}

int FileListModel::column_of(kestrune::SortKey key) {
    switch (key) {
        case kestrune::SortKey::name:
            return name_column;
        case kestrune::SortKey::path:
            return path_column;
        case kestrune::SortKey::size:
            return size_column;
        case SortKey::modified:
            return modified_column;
    }
    return name_column;
}

void FileListModel::click_heading(int column) {
    const std::optional<kestrune::SortKey> key = key_of(column);
    if (!key) return;
    // Sizes and times start with the largest and the newest: what a user
    // looks for first.
    const bool first_descending = *key == SortKey::size || *key == SortKey::modified;
    // With no sort in force sort_key_ is empty and differs from any key. Size therefore goes
    // descending, then ascending because descending_ still equals first_descending, and on the
    // third click back to scan order.
    if (sort_key_ != key) sort_rows(key, first_descending);
    else if (descending_ == first_descending) sort_rows(key, !first_descending);
    else sort_rows(std::nullopt);
}

void FileListModel::sort_rows(std::optional<kestrune::SortKey> key, bool descending) {
    if (!files_) return;
    // A new order is a layout change: whatever holds an index (the view's
    // current row and highlighted rows among them) keeps its file.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The files behind the held indexes are looked up while order_ is still the old one;
    // afterwards the same row numbers would lead to other files.
    const QModelIndexList held = persistentIndexList();
    std::vector<std::size_t> held_files;
    held_files.reserve(static_cast<std::size_t>(held.size()));
    for (const QModelIndex& index : held) held_files.push_back(file_index(index.row()));
    // Null when there is no key or no prepared orders; the branches below then supply the order.
    order_ = key && orders_ ? orders_->rows(*key, descending) : nullptr;
    if (!key) {
        order_ = shown_;
    } else if (key == SortKey::modified) {
        // Every time is read once; a file whose time cannot be read comes
        // first, as the oldest. Equal times keep their scan order both ways.
        auto rows = std::make_shared<RowOrder>(files_->size());
        // Starts from scan order, either all files or just the shown ones, since the stable sort
        // leaves ties in the order it finds them.
        for (std::uint32_t i = 0; i < rows->size(); ++i) (*rows)[i] = i;
        if (shown_) *rows = *shown_;
        // Indexed by file, not by row, as the comparisons look up file indexes. With times 30,
        // unreadable, 30 the ascending order is 1, 0, 2 and the descending one 0, 2, 1; reversing
        // the first would have swapped the tie.
        std::vector<std::int64_t> times(files_->size());
        for (std::size_t i = 0; i < times.size(); ++i) times[i] = modified(i).value_or(unreadable);
        if (descending)
            std::stable_sort(rows->begin(), rows->end(), [&](auto a, auto b) { return times[a] > times[b]; });
        else
            std::stable_sort(rows->begin(), rows->end(), [&](auto a, auto b) { return times[a] < times[b]; });
        order_ = std::move(rows);
    } else {
        // No prepared order, so the sort is done here, over all files including records.
        if (!order_) order_ = std::make_shared<const RowOrder>(sorted_rows(*files_, *key, descending));
        // The records are not rows of their own (orders made ahead leave them out).
        if (shown_ && order_->size() != shown_->size()) {
            // Dropping the records from an order already sorted keeps the rest sorted. origins_
            // can be used untested, as shown_ is only set when it exists.
            auto rows = std::make_shared<RowOrder>();
            rows->reserve(shown_->size());
            for (const std::uint32_t file : *order_)
                if (!(*origins_)[file].is_record) rows->push_back(file);
            order_ = std::move(rows);
        }
    }
    sort_key_ = key;
    // Scan order has no direction, so the flag is false without a key whatever was passed.
    descending_ = key && descending;
    // Uses the new order_, and answers in the order of held_files, so entry i belongs to held[i].
    const std::vector<int> rows = rows_of(held_files);
    QModelIndexList moved;
    moved.reserve(held.size());
    for (qsizetype i = 0; i < held.size(); ++i) {
        const int row = rows[static_cast<std::size_t>(i)];
        // A file without a row gets an invalid index, which ends the persistent index instead of
        // leaving it on another file.
        moved << (row >= 0 ? index(row, held[i].column()) : QModelIndex());
    }
    // Qt needs the persistent indexes updated between the two layout signals, or the selection and
    // current row would stay on their old row numbers.
    changePersistentIndexList(held, moved);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Does no range check: `row` must be at least 0 and below rowCount().
std::size_t FileListModel::file_index(int row) const {
    const auto at = static_cast<std::size_t>(row);
    return order_ ? (*order_)[at] : at;
}

std::vector<int> FileListModel::rows_of(const std::vector<std::size_t>& files) const {
    std::vector<int> rows;
    rows.reserve(files.size());
    if (!order_) {
        for (const std::size_t file : files) rows.push_back(static_cast<int>(file));
        return rows;
    }
    // A few files are looked for; for more, the order is turned round once.
    constexpr std::size_t few = 8;
    if (files.size() <= few) {
        for (const std::size_t file : files) {
            const auto at = std::find(order_->begin(), order_->end(), file);
            rows.push_back(at == order_->end() ? -1 : static_cast<int>(at - order_->begin()));
        }
        return rows;
    }
    // The order inverted: with three files and the order 2, 0 it becomes 1, -1, 0. One pass over
    // the rows then answers each lookup directly, where a search per file would pass over them
    // again and again.
    std::vector<int> row_of(files_->size(), -1);  // -1: a file shown in no row
    for (std::size_t row = 0; row < order_->size(); ++row) row_of[(*order_)[row]] = static_cast<int>(row);
    for (const std::size_t file : files) rows.push_back(file < row_of.size() ? row_of[file] : -1);
    return rows;
}

std::string FileListModel::path(int row) const { return files_->path(file_index(row)); }

// Returns a reference, hence the static empty string for files with no origin. A reference into
// the origins should not be kept across set_rows(), which may release them.
const std::string& FileListModel::original_path(std::size_t file) const {
    static const std::string none;
    if (!origins_ || file >= origins_->size()) return none;
    return (*origins_)[file].original_path;
}

// Const to callers, but fills the mutable cache. Two reserved values tell a time not yet asked for
// from one that could not be read, so a failed read is not tried again.
std::optional<std::int64_t> FileListModel::modified(std::size_t file) const {
    if (!files_ || file >= files_->size()) return std::nullopt;
    if (times_.empty()) times_.assign(files_->size(), not_read);
    std::int64_t& time = times_[file];
    if (time == not_read) {
        // The reader is made at the first time needed; a list whose times nobody asks for never
        // creates one.
        if (!time_reader_) time_reader_ = std::make_unique<kestrune::FileTimes>(*files_);
        time = time_reader_->seconds(file).value_or(unreadable);
    }
    if (time == unreadable) return std::nullopt;
    return time;
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !files_) return 0;
    return static_cast<int>(shown_ ? shown_->size() : files_->size());
}

int FileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : column_count;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !files_) return {};
    // Despite its name this is a file index, as the marks, names and sizes below expect.
    const std::size_t row = file_index(index.row());
    const bool deleted = (*marks_)[row] == RowMark::deleted;
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case select_column:
                    if (deleted) return tr("已删除");
                    return (*marks_)[row] == RowMark::checked ? QStringLiteral("☑") : QStringLiteral("☐");
                case name_column: {
                    // A trashed file by the name the user gave it.
                    if (const std::string& original = original_path(row); !original.empty()) {
                        const QString path = QString::fromStdString(original);
                        // lastIndexOf gives -1 when a separator is absent, so a bare name starts
                        // at 0 and is kept whole. In C:\docs\a.txt the last backslash is at 7, and
                        // the name starts at 8.
                        return path.mid(std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1);
                    }
                    // The view need not end in a null character, so its length is passed along.
                    const std::string_view name = files_->name(row);
                    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
                }
                case path_column:
                    if (const std::string& original = original_path(row); !original.empty())
                        return QString::fromStdString(original);
                    return QString::fromStdString(files_->path(row));
                case size_column:
                    return QString::fromStdString(kestrune::format_size(files_->file_size(row)));
                case modified_column:
                    // The first display of a cell may read the file system; later ones use the
                    // cached value. The time is shown in the local time zone.
                    if (const std::optional<std::int64_t> time = modified(row))
                        return QDateTime::fromSecsSinceEpoch(*time).toString(
                            QStringLiteral("yyyy-MM-dd HH:mm"));
                    return QString();
            }
            return {};
        // The mark as a screen reader tells it; the view draws only the text.
        case Qt::CheckStateRole:
            if (index.column() != select_column || deleted) return {};
            return (*marks_)[row] == RowMark::checked ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole: {
            Qt::Alignment alignment = Qt::AlignLeft;
            if (index.column() == select_column) alignment = Qt::AlignHCenter;
            if (index.column() == size_column) alignment = Qt::AlignRight;
            if (index.column() == modified_column) alignment = Qt::AlignHCenter;
            return QVariant::fromValue(alignment | Qt::AlignVCenter);
        }
        case Qt::ToolTipRole:
            if (index.column() == select_column) return {};
            // All four values go into one arg() call, which replaces the markers in a single pass.
            // Chained calls would also replace a %2 that happened to stand in a path.
            return tr("%1\n大小: %2 字节%3%4")
                .arg(QString::fromStdString(original_path(row).empty() ? files_->path(row)
                                                                       : original_path(row)),
                     grouped(files_->file_size(row)),
                     original_path(row).empty()
                         ? QString()
                         : tr("\n回收站中: ") + QString::fromStdString(files_->path(row)),
                     deleted ? tr("\n已删除") : QString());
        // What a clean deleted is greyed and struck through.
        case Qt::ForegroundRole:
            if (!deleted) return {};
            return QBrush(QColor(QLatin1String(theme::disabled_text)));
        case Qt::FontRole: {
            if (!deleted || index.column() == select_column) return {};
            QFont font = theme::font(9);
            font.setStrikeOut(true);
            return font;
        }
        // An untouched row returns no brush, leaving the view's own background, while an unchecked
        // or deleted one is painted white explicitly.
        case Qt::BackgroundRole:
            switch ((*marks_)[row]) {
                case RowMark::checked:
                    return QBrush(QColor(QLatin1String(theme::checked_row)));
                case RowMark::unchecked:
                case RowMark::deleted:
                    return QBrush(QColor(QLatin1String(theme::white)));
                case RowMark::untouched:
                    return {};
            }
            return {};
        default:
            return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
        case select_column:
            return QStringLiteral("☑");
        case name_column:
            return tr("文件名");
        case path_column:
            return tr("路径");
        case size_column:
            return tr("大小");
        case modified_column:
            return tr("修改时间");
    }
    return {};
}

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Checkable for assistive technology, which then reads the mark as a
    // state; the view checks rows by its own rules, never through setData.
    if (index.isValid() && index.column() == select_column &&
        (*marks_)[file_index(index.row())] != RowMark::deleted)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool FileListModel::is_checked(int row) const { return (*marks_)[file_index(row)] == RowMark::checked; }

bool FileListModel::is_deleted(int row) const { return (*marks_)[file_index(row)] == RowMark::deleted; }

// Files of the same item can bring in its rows more than once; mark_files() tolerates the repeats.
std::vector<std::size_t> FileListModel::with_items(std::vector<std::size_t> files) const {
    if (!items_) return files;
    std::vector<std::size_t> all;
    all.reserve(files.size());
    for (const std::size_t file : files)
        for (const std::size_t other : items_->rows_with(file))
            if (other < marks_->size()) all.push_back(other);
    return all;
}

void FileListModel::mark_files(const std::vector<std::size_t>& files, bool checked) {
    for (const std::size_t file : files) {
        RowMark& mark = (*marks_)[file];
        const RowMark now = checked ? RowMark::checked : RowMark::unchecked;
        // Skipping a mark that is already right keeps the totals exact: for files 4, 4 the second
        // finds the new mark and is not counted again. Deleted files stay deleted.
        if (mark == now || mark == RowMark::deleted) continue;
        if (mark == RowMark::checked) count_checked(file, -1);
        if (checked) count_checked(file, +1);
        mark = now;
    }
    // Sent once for the whole batch, even if no mark changed.
    Q_EMIT checks_changed();
}

void FileListModel::rows_changed(int first, int last) {
    if (first < 0 || last < first) return;  // no rows shown (a recycle bin of records alone)
    Q_EMIT dataChanged(index(first, 0), index(last, column_count - 1),
                       {Qt::DisplayRole, Qt::BackgroundRole, Qt::CheckStateRole});
}

bool FileListModel::toggle(int row) {
    const std::size_t file = file_index(row);
    if ((*marks_)[file] == RowMark::deleted) return false;
    // The clicked row alone decides the new state, so an item with mixed marks ends up all one
    // way. Untouched counts as not checked.
    const bool now_checked = (*marks_)[file] != RowMark::checked;
    const std::vector<std::size_t> files = with_items({file});
    mark_files(files, now_checked);
    // More than one file means an item was widened, and its rows may lie anywhere in the current
    // order.
    if (files.size() == 1) rows_changed(row, row);
    else rows_changed(0, rowCount() - 1);
    return now_checked;
}

void FileListModel::set_checked(const std::vector<int>& rows, bool checked) {
    if (rows.empty()) return;
    std::vector<std::size_t> files;
    files.reserve(rows.size());
    int first = rows.front(), last = rows.front();
    for (int row : rows) {
        files.push_back(file_index(row));
        first = std::min(first, row);
        last = std::max(last, row);
    }
    // A changed count after widening shows that items brought in files beyond the given rows.
    // Otherwise one notification spans them: rows 7, 2, 5 report 2 to 7.
    const std::size_t asked = files.size();
    files = with_items(std::move(files));
    mark_files(files, checked);
    if (files.size() == asked) rows_changed(first, last);
    else rows_changed(0, rowCount() - 1);
}

bool FileListModel::is_file_checked(std::size_t file) const { return (*marks_)[file] == RowMark::checked; }

void FileListModel::set_files_checked(const std::vector<std::size_t>& files, bool checked) {
    if (files.empty()) return;
    mark_files(with_items(files), checked);
    // Sorted, the rows of these files may lie anywhere: the view repaints
    // only the rows it shows.
    rows_changed(0, rowCount() - 1);
}

void FileListModel::set_all(bool checked) {
    if (!files_ || files_->empty()) return;
    const RowMark now = checked ? RowMark::checked : RowMark::unchecked;
    // With nothing deleted a plain fill will do; otherwise each mark is tested so that deleted
    // ones survive. Files that have no row are marked as well, and count in the totals.
    if (deleted_count_ == 0) std::fill(marks_->begin(), marks_->end(), now);
    else
        for (RowMark& mark : *marks_)
            if (mark != RowMark::deleted) mark = now;
    if (checked) {
        check_all_totals();
    } else {
        checked_count_ = 0;
        checked_size_ = 0;
        checked_user_count_ = 0;
        checked_user_size_ = 0;
    }
    rows_changed(0, rowCount() - 1);
    Q_EMIT checks_changed();
}

// Marks just the files given and does not widen them to their items. The mark then holds until
// set_rows() replaces the list.
void FileListModel::mark_deleted(const std::vector<std::size_t>& files) {
    if (files.empty()) return;
    for (const std::size_t file : files) {
        RowMark& mark = (*marks_)[file];
        // A file listed twice must not raise deleted_count_ twice, as live_count() subtracts it
        // from the number of files.
        if (mark == RowMark::deleted) continue;
        // The old mark has to be read before it is overwritten, or a checked file would stay in
        // the totals.
        if (mark == RowMark::checked) count_checked(file, -1);
        mark = RowMark::deleted;
        ++deleted_count_;
    }
    Q_EMIT checks_changed();
    // Every role: the font and the colour change too.
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, column_count - 1));
}
