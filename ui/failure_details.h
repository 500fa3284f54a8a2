#pragma once

#include <QDialog>
#include <QString>
#include <cstddef>
#include <memory>

#include "clean_failure.h"

class QTreeWidget;

// The failures of a clean as text, one block per cause: the cause and its
// count, the hint for it, then its files with the program holding each where
// known. A text of millions of lines would take the window down with it, so
// at most `limit` files are listed and the rest counted.
QString failure_details(const kestrune::FailureList& failures, std::size_t limit = 1000);

// A hint under the result of a clean with failures: the one of their cause
// when they all have one, otherwise the common one.
QString failure_summary_hint(const kestrune::FailureList& failures);

// The window that lists a clean's failures: resizable, one group per cause
// with its count and hint, under it each file with its reason and the
// program holding it; "复制全部" puts every failure, grouped, on the
// clipboard. At most `limit` files are listed as rows.
class FailureWindow : public QDialog {
    Q_OBJECT
public:
    explicit FailureWindow(std::shared_ptr<const kestrune::FailureList> failures, QWidget* parent = nullptr,
                           std::size_t limit = 1000);
    QTreeWidget* tree() const { return tree_; }
    // What "复制全部" puts on the clipboard.
    QString copied_text() const;

private:
    std::shared_ptr<const kestrune::FailureList> failures_;
    QTreeWidget* tree_ = nullptr;
};
