#include "file_list_view.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWheelEvent>

#include "file_list_model.h"
#include "focus_ring.h"
#include "theme.h"

namespace {

class FixedHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(theme::list_row_height);
        return size;
    }
    // The mark column's check state is there for assistive technology: the
    // marks are drawn as their ☐/☑ text, and a click is the view's to handle.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
        return false;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    }
};

constexpr int starting_widths[FileListModel::column_count] = {50, 350, 450, 100, 130};

}  // namespace

FileListView::FileListView(QWidget* parent) : QTreeView(parent) {
    setFont(theme::font(9));
    setItemDelegate(new FixedHeightDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* heading = header();
    heading->setFont(QApplication::font("QHeaderView"));  // the standard heading font
    heading->setStretchLastSection(false);
    heading->setSectionsMovable(false);
    heading->setDefaultAlignment(Qt::AlignCenter);
    connect(heading, &QHeaderView::sectionResized, this, [this] { fit_columns(); });
    heading->setSectionsClickable(true);
    heading->setSortIndicatorShown(false);
    // The heading's own click handling may flip its indicator afterwards;
    // the model's order is shown once that is done.
    connect(heading, &QHeaderView::sectionClicked, this, [this](int column) {
        sort_by_heading(column);
        show_sort_order();
        QMetaObject::invokeMethod(
            this, [this] { show_sort_order(); }, Qt::QueuedConnection);
    });
}

void FileListView::sort_by_heading(int column) {
    auto* files = qobject_cast<FileListModel*>(model());
    if (!files) return;
    // The highlighted rows and the current row follow their files through
    // the model's layout change.
    files->click_heading(column);
    // A new order is read from its start.
    scrollToTop();
}

void FileListView::show_sort_order() {
    auto* files = qobject_cast<FileListModel*>(model());
    QHeaderView* heading = header();
    const bool sorted = files && files->sort_key();
    heading->setSortIndicatorShown(sorted);
    if (sorted)
        heading->setSortIndicator(FileListModel::column_of(*files->sort_key()),
                                  files->sort_descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void FileListView::set_file_model(FileListModel* model) {
    setModel(model);
    // New rows come in scan order.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        sorting_rows_ = -1;
        show_sort_order();
    });
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this](const QList<QPersistentModelIndex>& parents, QAbstractItemModel::LayoutChangeHint hint) {
                if (parents.isEmpty() && hint == QAbstractItemModel::VerticalSortHint)
                    sorting_rows_ = this->model()->rowCount();
            });
    fitting_ = true;
    for (int column = 0; column < FileListModel::column_count; ++column)
        header()->resizeSection(column, starting_widths[column]);
    fitting_ = false;
    // Six rows under the heading, nothing more.
    ensurePolished();
    setFixedHeight(header()->sizeHint().height() + theme::list_visible_rows * theme::list_row_height +
                   2 * frameWidth());
    fit_columns();
}

void FileListView::doItemsLayout() {
    // Laying out a million rows again takes tens of milliseconds, for items
    // that a sort leaves exactly as they were.
    const bool sorted_only = sorting_rows_ >= 0 && model() && model()->rowCount() == sorting_rows_;
    sorting_rows_ = -1;
    if (sorted_only) {
        viewport()->update();
        return;
    }
    QTreeView::doItemsLayout();
}

void FileListView::fit_columns() {
    QHeaderView* heading = header();
    // A closed list has no width of its own yet: fitting it then would squeeze
    // the columns against their minimum and skew the shares.
    if (fitting_ || !isVisible() || !model() || heading->count() != FileListModel::column_count) return;
    fitting_ = true;
    const int difference = viewport()->width() - heading->length();
    if (difference != 0) {
        const int columns = FileListModel::column_count;
        // Equal parts; what does not divide evenly goes to the first columns.
        const int share = difference >= 0 ? difference / columns : -((-difference + columns - 1) / columns);
        int rest = difference - share * columns;
        for (int column = 0; column < columns; ++column, --rest)
            heading->resizeSection(column, heading->sectionSize(column) + share + (rest > 0 ? 1 : 0));
    }
    fitting_ = false;
}

void FileListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
    // Checking a whole category changes every row in one notification, and
    // QTreeView walks every row of such a change (cached heights, children,
    // the rectangle to repaint): a quarter of a second for a million rows.
    // Here every row has the delegate's one height and never has children, so
    // all that can change on screen is the rows in view, and repainting them
    // is enough. Small changes, a clicked row among them, take Qt's own way;
    // so does every change while assistive technology listens, which is told
    // each range as given.
    const int screen = viewport()->height() / theme::list_row_height + 1;
    if (!topLeft.isValid() || !bottomRight.isValid() || bottomRight.row() - topLeft.row() < 3 * screen ||
        QAccessible::isActive()) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    viewport()->update();
}

void FileListView::report_press(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Only the height decides the row; the column does not matter.
    const QModelIndex index = indexAt(QPoint(0, event->position().toPoint().y()));
    Q_EMIT row_pressed(index.isValid() ? index.row() : -1);
}

void FileListView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool toggle_key = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (toggle_key && !(event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        if (!event->isAutoRepeat()) Q_EMIT toggle_pressed();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void FileListView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (!focus_ring::shown(this)) return;
    QPainter painter(viewport());
    focus_ring::paint(painter, viewport()->rect());
}

void FileListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QTreeView::drawRow(painter, option, index);
    if (index.row() == currentIndex().row() && focus_ring::shown(this))
        focus_ring::paint(*painter, option.rect);
}

void FileListView::mousePressEvent(QMouseEvent* event) {
    report_press(event);
    QTreeView::mousePressEvent(event);
}

void FileListView::keyboardSearch(const QString& search) {
    const QModelIndex current = currentIndex();
    if (model() && current.isValid() && current.column() != FileListModel::name_column)
        selectionModel()->setCurrentIndex(current.siblingAtColumn(FileListModel::name_column),
                                          QItemSelectionModel::NoUpdate);
    else if (model() && !current.isValid() && model()->rowCount() > 0)
        selectionModel()->setCurrentIndex(model()->index(0, FileListModel::name_column),
                                          QItemSelectionModel::NoUpdate);
    QTreeView::keyboardSearch(search);
}

void FileListView::wheelEvent(QWheelEvent* event) {
    QTreeView::wheelEvent(event);
    // At the list's top or bottom the event would go on to the card area and
    // move the page under the pointer instead.
    event->accept();
}

void FileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click toggles again.
    report_press(event);
    QTreeView::mouseDoubleClickEvent(event);
}

bool FileListView::text_cut_off(const QModelIndex& index) const {
    if (!index.isValid()) return false;
    // The room the style leaves for an item's text: its cell less a margin
    // on either side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int room = visualRect(index).width() - 2 * margin;
    return fontMetrics().horizontalAdvance(index.data().toString()) > room;
}

bool FileListView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTreeView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (text_cut_off(index))
        QToolTip::showText(help->globalPos(), index.data(Qt::ToolTipRole).toString(), viewport(),
                           visualRect(index));
    else QToolTip::hideText();
    return true;
}

void FileListView::showEvent(QShowEvent* event) {
    QTreeView::showEvent(event);
    fit_columns();
}

void FileListView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    fit_columns();
}

#include "file_list_view.moc"
