#pragma once

#include <QAbstractItemModel>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

#include "usage_tree.h"

// The three views of a counted drive, read straight from the engine's tree:
// no item object per folder or file. Every model gives the path of a row
// (path_of) and its cells as text (for the CSV export and screen readers).

// The folders as a tree, each folder's subfolders the largest first: name,
// size, share of the drive, file count. A folder's rows are asked for only
// when it is opened. One row at the top: the counted folder itself.
class SpaceFolderModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { name_column, size_column, share_column, files_column, column_count };
    // The share of a row's bytes out of `whole` (the drive's used bytes, or
    // the counted total); the bar's length, from 0 to 1.
    static constexpr int share_role = Qt::UserRole + 1;

    SpaceFolderModel(std::shared_ptr<const kestrune::UsageTree> tree, std::uint64_t whole, QObject* parent);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    std::uint32_t folder_of(const QModelIndex& index) const;
    QString path_of(const QModelIndex& index) const;

private:
    std::shared_ptr<const kestrune::UsageTree> tree_;
    std::uint64_t whole_;
    std::vector<std::uint32_t> row_of_;  // each folder's row among its parent's subfolders
};

// The largest files: name, size, folder, modified date.
class SpaceFileModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { name_column, size_column, folder_column, modified_column, column_count };
    explicit SpaceFileModel(std::shared_ptr<const kestrune::UsageTree> tree, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QString path_of(const QModelIndex& index) const;

private:
    std::shared_ptr<const kestrune::UsageTree> tree_;
};

// The totals per file type: suffix, file count, total size, share.
class SpaceTypeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { suffix_column, files_column, size_column, share_column, column_count };
    SpaceTypeModel(std::shared_ptr<const kestrune::UsageTree> tree, std::uint64_t whole, QObject* parent);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const kestrune::UsageTree> tree_;
    std::uint64_t whole_;
};

// Draws the share column as a bar with its percentage beside it.
class ShareBarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// Text of native names and paths (bytes on Linux that need not be UTF-8:
// what is not becomes U+FFFD).
QString native_qstring(std::string_view text);
// "12.3%": one decimal.
QString share_text(double share);
// "2026-05-01 14:03", local time; empty when unknown.
QString date_text(std::int64_t seconds);
