#include "file_list_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "size_text.h"
#include "theme.h"

void FileListModel::set_rows(const kestrune::FileList* files, RowMarks* marks) {
    beginResetModel();
    files_ = files;
    marks_ = marks;
    marks_->assign(files_->size(), RowMark::untouched);
    checked_count_ = 0;
    endResetModel();
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !files_) return 0;
    return static_cast<int>(files_->size());
}

int FileListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : column_count;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !files_) return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case select_column:
                    return (*marks_)[row] == RowMark::checked ? QStringLiteral("☑") : QStringLiteral("☐");
                case name_column: {
                    const std::string_view name = files_->name(row);
                    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
                }
                case path_column: return QString::fromStdString(files_->path(row));
                case size_column: return QString::fromStdString(kestrune::format_size(files_->file_size(row)));
            }
            return {};
        case Qt::TextAlignmentRole: {
            Qt::Alignment alignment = Qt::AlignLeft;
            if (index.column() == select_column) alignment = Qt::AlignHCenter;
            if (index.column() == size_column) alignment = Qt::AlignRight;
            return QVariant::fromValue(alignment | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole:
            switch ((*marks_)[row]) {
                case RowMark::checked: return QBrush(QColor(theme::checked_row));
                case RowMark::unchecked: return QBrush(QColor(theme::white));
                case RowMark::untouched: return {};
            }
            return {};
        default: return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
        case select_column: return QStringLiteral("☑");
        case name_column: return QStringLiteral("文件名");
        case path_column: return QStringLiteral("路径");
        case size_column: return QStringLiteral("大小");
    }
    return {};
}

bool FileListModel::is_checked(int row) const {
    return (*marks_)[static_cast<std::size_t>(row)] == RowMark::checked;
}

bool FileListModel::toggle(int row) {
    RowMark& mark = (*marks_)[static_cast<std::size_t>(row)];
    const bool now_checked = mark != RowMark::checked;
    mark = now_checked ? RowMark::checked : RowMark::unchecked;
    now_checked ? ++checked_count_ : --checked_count_;
    emit dataChanged(index(row, 0), index(row, column_count - 1), {Qt::DisplayRole, Qt::BackgroundRole});
    return now_checked;
}

void FileListModel::set_all(bool checked) {
    if (!files_ || files_->empty()) return;
    std::fill(marks_->begin(), marks_->end(), checked ? RowMark::checked : RowMark::unchecked);
    checked_count_ = checked ? marks_->size() : 0;
    emit dataChanged(index(0, 0), index(rowCount() - 1, column_count - 1),
                     {Qt::DisplayRole, Qt::BackgroundRole});
}
