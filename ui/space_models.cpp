/*
 * Presents one finished count of a drive to Qt's views as a folder tree, a list of the largest
 * files and totals per file type. The views ask for indexes and row counts, then for data(), which
 * looks the row up in the shared tree and formats its text on the spot. The tree is const, so the
 * models send no change signals: a new count needs new models. Shares travel as a plain fraction
 * under share_role, which ShareBarDelegate turns into a bar, while the percentage beside it comes
 * from the display text.
 */
#include "space_models.h"

#include <QApplication>
#include <QDateTime>
#include <QPainter>

#include "size_text.h"
#include "theme.h"

using kestrune::UsageFile;
using kestrune::UsageFolder;
using kestrune::UsageTree;
using kestrune::UsageType;

QString native_qstring(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// 0.1234 becomes 12.34 and then "12.3%". QString::number writes a decimal point whatever the
// locale.
QString share_text(double share) { return QString::number(share * 100.0, 'f', 1) + QLatin1Char('%'); }

QString date_text(std::int64_t seconds) {
    if (seconds <= 0) return {};
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

namespace {

QString size_qtext(std::uint64_t bytes) { return QString::fromStdString(kestrune::format_size(bytes)); }

// Capped at 1 so that a bar can't outgrow its trough, and 0 when there is no whole, which avoids a
// division by zero: 30 of 120 gives 0.25, 130 of 120 gives 1.
double share_of(std::uint64_t part, std::uint64_t whole) {
    return whole == 0 ? 0.0 : std::min(1.0, static_cast<double>(part) / static_cast<double>(whole));
}

QVariant right_aligned() { return QVariant(Qt::AlignRight | Qt::AlignVCenter); }

}  // namespace

// ---- folders

SpaceFolderModel::SpaceFolderModel(std::shared_ptr<const UsageTree> tree, std::uint64_t whole,
                                   QObject* parent)
    : QAbstractItemModel(parent), tree_(std::move(tree)), whole_(whole), row_of_(tree_->folders.size(), 0) {
    // Turns child(f, i) around once, so parent() can tell a folder's row without searching its
    // siblings: if folder 7 is the third child of folder 3, row_of_[7] becomes 2. The vector is
    // sized through tree_, not the moved-from parameter, so tree_ has to stay declared before
    // row_of_.
    for (std::uint32_t f = 0; f < tree_->folders.size(); ++f)
        for (std::uint32_t i = 0; i < tree_->folders[f].child_count; ++i) row_of_[tree_->child(f, i)] = i;
}

// A row's id is its folder's number, plus one: 0 stays for "no parent".
QModelIndex SpaceFolderModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= column_count || tree_->folders.empty()) return {};
    if (!parent.isValid()) return row == 0 ? createIndex(row, column, quintptr{1}) : QModelIndex();
    const std::uint32_t folder = folder_of(parent);
    if (static_cast<std::uint32_t>(row) >= tree_->folders[folder].child_count) return {};
    // Widened to quintptr before the 1 is added: folder 7 gets id 8, and folder_of() takes the 1
    // off again.
    return createIndex(row, column, quintptr{tree_->child(folder, static_cast<std::uint32_t>(row))} + 1);
}

QModelIndex SpaceFolderModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    const std::uint32_t folder = folder_of(child);
    // Folder 0 is the single top row, and an invalid parent is how Qt marks the top level.
    if (folder == 0) return {};
    const std::uint32_t up = tree_->folders[folder].parent;
    const int row = up == 0 ? 0 : static_cast<int>(row_of_[up]);
    // The parent is given in column 0, the one column for which rowCount() reports children.
    return createIndex(row, 0, quintptr{up} + 1);
}

// With no parent there is the one top row, or none for an empty tree. Cells beyond the first
// column have no children, as Qt's tree views expect, or the same subfolders would hang below each
// cell of a row.
int SpaceFolderModel::rowCount(const QModelIndex& parent) const {
    if (tree_->folders.empty()) return 0;
    if (!parent.isValid()) return 1;
    if (parent.column() != 0) return 0;
    return static_cast<int>(tree_->folders[folder_of(parent)].child_count);
}

int SpaceFolderModel::columnCount(const QModelIndex&) const { return column_count; }

bool SpaceFolderModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

// Needs a valid index: an invalid one has id 0, and 0 - 1 wraps round to a number far outside the
// folders.
std::uint32_t SpaceFolderModel::folder_of(const QModelIndex& index) const {
    return static_cast<std::uint32_t>(index.internalId() - 1);
}

QString SpaceFolderModel::path_of(const QModelIndex& index) const {
    return native_qstring(tree_->path(folder_of(index)));
}

QVariant SpaceFolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const std::uint32_t number = folder_of(index);
    const UsageFolder& folder = tree_->folders[number];
    const double share = share_of(folder.size, whole_);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            switch (index.column()) {
                case name_column: {
                    QString name = native_qstring(tree_->name(number));
                    // Both conditions count: a folder that wasn't read but has no unreadable count
                    // keeps its plain name. The note is added to the cell text only, so path_of()
                    // stays usable as a path.
                    if (!folder.read && folder.unreadable > 0) name += tr(" (无法读取)");
                    return name;
                }
                case size_column:
                    return size_qtext(folder.size);
                case share_column:
                    return share_text(share);
                case files_column:
                    return QString::number(folder.files);
            }
            return {};
        case Qt::ToolTipRole:
            if (index.column() == name_column) return path_of(index);
            return {};
        case Qt::TextAlignmentRole:
            return index.column() == name_column ? QVariant() : right_aligned();
        // Given for whichever column is asked; the raw fraction spares the delegate from parsing
        // the rounded text.
        case share_role:
            return share;
    }
    return {};
}

QVariant SpaceFolderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case name_column:
            return tr("文件夹");
        case size_column:
            return tr("大小");
        case share_column:
            return tr("占比");
        case files_column:
            return tr("文件数");
    }
    return {};
}

// ---- largest files

SpaceFileModel::SpaceFileModel(std::shared_ptr<const UsageTree> tree, QObject* parent)
    : QAbstractTableModel(parent), tree_(std::move(tree)) {}

// A flat table: a valid parent means a cell, and cells have no rows below them.
int SpaceFileModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(tree_->largest.size());
}

int SpaceFileModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : column_count;
}

// The row is the position in largest, so the list's order is the order on screen. The index must
// be a valid one of this model.
QString SpaceFileModel::path_of(const QModelIndex& index) const {
    return native_qstring(tree_->file_path(tree_->largest[static_cast<std::size_t>(index.row())]));
}

QVariant SpaceFileModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const UsageFile& file = tree_->largest[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            switch (index.column()) {
                case name_column:
                    return native_qstring(file.name);
                case size_column:
                    return size_qtext(file.size);
                case folder_column:
                    return native_qstring(tree_->path(file.folder));
                case modified_column:
                    return date_text(file.modified);
            }
            return {};
        case Qt::ToolTipRole:
            return path_of(index);
        case Qt::TextAlignmentRole:
            return index.column() == size_column ? right_aligned() : QVariant();
    }
    return {};
}

QVariant SpaceFileModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case name_column:
            return tr("文件名");
        case size_column:
            return tr("大小");
        case folder_column:
            return tr("所在文件夹");
        case modified_column:
            return tr("修改日期");
    }
    return {};
}

// ---- types

SpaceTypeModel::SpaceTypeModel(std::shared_ptr<const UsageTree> tree, std::uint64_t whole, QObject* parent)
    : QAbstractTableModel(parent), tree_(std::move(tree)), whole_(whole) {}

int SpaceTypeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(tree_->types.size());
}

int SpaceTypeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : column_count;
}

QVariant SpaceTypeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const UsageType& type = tree_->types[static_cast<std::size_t>(index.row())];
    const double share = share_of(type.size, whole_);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            switch (index.column()) {
                case suffix_column:
                    // The suffix is kept without its dot, which is added here: "txt" shows as
                    // ".txt". An empty suffix stands for files that have none.
                    return type.suffix.empty() ? tr("(无后缀)")
                                               : QStringLiteral(".") + native_qstring(type.suffix);
                case files_column:
                    return QString::number(type.files);
                case size_column:
                    return size_qtext(type.size);
                case share_column:
                    return share_text(share);
            }
            return {};
        case Qt::TextAlignmentRole:
            return index.column() == suffix_column ? QVariant() : right_aligned();
        // Answers to the folder model's role number, so that one delegate class can draw the bars
        // of both views.
        case SpaceFolderModel::share_role:
            return share;
    }
    return {};
}

QVariant SpaceTypeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case suffix_column:
            return tr("文件类型");
        case files_column:
            return tr("文件数");
        case size_column:
            return tr("总大小");
        case share_column:
            return tr("占比");
    }
    return {};
}

// ---- the bar

void ShareBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // initStyleOption() fills a copy with the cell's text and state. The text is kept aside, since
    // the percentage is drawn by hand further down.
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const QString text = plain.text;
    plain.text.clear();
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &plain, painter,
                         option.widget);  // background, selection
    // Asks the model for the unrounded fraction; both models that use this delegate keep it from 0
    // to 1, which holds the filled part inside the trough.
    const double share = index.data(SpaceFolderModel::share_role).toDouble();
    const QRect cell = option.rect.adjusted(4, 4, -4, -4);
    // Room for the widest text is set aside in each row, so bars start and end alike whatever
    // their percentage. With a cell 200 wide and "100.0%" measuring 44, the inset leaves 192, the
    // text takes 50 and the bar gets 142; a share of 0.25 then fills 35.
    const int text_width = option.fontMetrics.horizontalAdvance(QStringLiteral("100.0%")) + 6;
    const QRect bar(cell.left(), cell.top(), std::max(0, cell.width() - text_width), cell.height());
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // The view goes on painting with this painter, so pen and brush are put back by restore().
    painter->save();
    painter->setPen(Qt::NoPen);
    // On the highlight, whose blue is the bar's own, the bar is drawn in white.
    painter->setBrush(selected ? QColor(255, 255, 255, 70) : QColor(QLatin1String(theme::progress_trough)));
    painter->drawRect(bar);
    painter->setBrush(selected ? QColor(Qt::white) : QColor(QLatin1String(theme::accent_blue)));
    painter->drawRect(QRect(bar.left(), bar.top(), static_cast<int>(bar.width() * share), bar.height()));
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                             : QColor(QLatin1String(theme::body_text)));
    painter->drawText(QRect(bar.right() + 4, cell.top(), text_width, cell.height()),
                      Qt::AlignRight | Qt::AlignVCenter, text);
    painter->restore();
}
