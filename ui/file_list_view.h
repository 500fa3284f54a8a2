#pragma once

#include <QTreeView>
#include <vector>

// A card's file list: four columns, no tree column, rows 25 px high, six rows
// visible, the list's own highlighting, and a signal for every press of the
// first mouse button (double clicks included) before the list handles it.
// A click on the heading of 文件名, 路径 or 大小 sorts the rows shown; a cell
// whose text is cut off shows the file's full path and exact size on hover.
// From the keyboard, Space and Return ask for the current or highlighted
// rows to be toggled; while the keyboard is in use, the focus ring goes round
// the list and round its current row.
class FileListView : public QTreeView {
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);

    // Shows `model`, with the columns at their starting widths.
    void set_file_model(class FileListModel* model);

    // Shares the difference between the list's width and the columns' total
    // equally among the four columns.
    void fit_columns();

    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

    // After a sort (a layout change that only reorders rows) the view's
    // items stand as they were: every row has one height and no children,
    // so only what is shown changes. Any other layout goes Qt's way.
    void doItemsLayout() override;

    // Typing a name's first letters moves to the next row whose name starts
    // with them, whichever column the current row is at.
    void keyboardSearch(const QString& search) override;

    // Whether the cell's text is wider than the room it has.
    bool text_cut_off(const QModelIndex& index) const;

Q_SIGNALS:
    // A press of the first mouse button on the row under the pointer, or -1
    // below the last row.
    void row_pressed(int row);
    // Space or Return, without Ctrl (Ctrl+Space highlights as usual).
    void toggle_pressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    // The wheel over a list scrolls the list only, also at its ends.
    void wheelEvent(QWheelEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void report_press(QMouseEvent* event);
    // A click on `column`'s heading: the model's order changes, and the
    // highlighted rows and the current row stay on their files.
    void sort_by_heading(int column);
    void show_sort_order();
    bool fitting_ = false;
    // The rows of a sort under way; -1: none.
    int sorting_rows_ = -1;
};
