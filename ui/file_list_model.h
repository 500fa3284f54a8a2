#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "file_list.h"

// The check state of each row of a card's list. Rows nobody has touched since
// the card was filled show on the list's own white; touched ones get their
// own tint.
enum class RowMark : std::uint8_t { untouched, unchecked, checked };
using RowMarks = std::vector<RowMark>;

// The four columns of a card's file list (mark, name, path, size) over a
// category's FileList and its row marks. Nothing is stored per row but the
// mark: a card with a million files costs a byte per file here, and checking
// a whole category is one change notification.
class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { select_column, name_column, path_column, size_column, column_count };

    using QAbstractTableModel::QAbstractTableModel;

    // Shows `files`, every row marked untouched in `marks` (resized to match).
    // Both must outlive the model or the next call.
    void set_rows(const kestrune::FileList* files, RowMarks* marks);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    bool is_checked(int row) const;
    // Inverts a row's flag; returns the new one.
    bool toggle(int row);
    // Sets every row's flag.
    void set_all(bool checked);
    std::size_t checked_count() const { return checked_count_; }

private:
    const kestrune::FileList* files_ = nullptr;
    RowMarks* marks_ = nullptr;
    std::size_t checked_count_ = 0;
};
