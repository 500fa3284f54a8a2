#include "failure_details.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "failure_groups.h"
#include "failure_text.h"
#include "ui_language.h"
#include "theme.h"

namespace {

QString text_of(const std::string& text) { return QString::fromStdString(text); }

QString group_heading(const kestrune::FailureGroup& group) {
    return QCoreApplication::translate("FailureDetails", "%1: %2 个文件")
        .arg(text_of(kestrune::failure_group_title(group.cause, ui_language::current())))
        .arg(group.files.size());
}

std::vector<kestrune::FailureGroup> groups_of(const kestrune::FailureList& failures) {
    kestrune::FailureGroups groups;
    groups.add(failures);
    return groups.groups();
}

}  // namespace

QString failure_details(const kestrune::FailureList& failures, std::size_t limit) {
    QString text;
    std::size_t listed = 0;
    for (const kestrune::FailureGroup& group : groups_of(failures)) {
        if (!text.isEmpty()) text += QStringLiteral("\n\n");
        text += group_heading(group) + QCoreApplication::translate("FailureDetails", "\n提示: ") +
                text_of(kestrune::failure_hint(group.cause, ui_language::current()));
        for (const auto& [list, i] : group.files) {
            if (listed == limit) break;
            ++listed;
            text += QStringLiteral("\n    ") + text_of(failures.path(i));
            const std::string_view holder = failures.holder(i);
            if (!holder.empty()) text += QStringLiteral(" (%1)").arg(text_of(std::string(holder)));
        }
    }
    if (failures.size() > listed)
        text += QCoreApplication::translate("FailureDetails", "\n\n……另有 %1 个文件未列出")
                    .arg(failures.size() - listed);
    return text;
}

QString failure_summary_hint(const kestrune::FailureList& failures) {
    const std::vector<kestrune::FailureGroup> groups = groups_of(failures);
    if (groups.size() != 1)
        return QCoreApplication::translate("FailureDetails", "文件可能被占用或需要管理员权限");
    return text_of(kestrune::failure_hint(groups.front().cause, ui_language::current()));
}

FailureWindow::FailureWindow(std::shared_ptr<const kestrune::FailureList> failures, QWidget* parent,
                             std::size_t limit)
    : QDialog(parent), failures_(std::move(failures)) {
    setWindowTitle(tr("无法删除的文件"));
    setSizeGripEnabled(true);
    setFont(theme::font(9));
    auto* column = new QVBoxLayout(this);
    auto* heading =
        new QLabel(tr("⚠️ %1 个文件无法删除, 按原因分组:").arg(failures_->size()), this);
    heading->setFont(theme::with_emoji(theme::font(10, true), heading->text()));
    column->addWidget(heading);

    tree_ = new QTreeWidget(this);
    tree_->setColumnCount(3);
    tree_->setHeaderLabels({tr("文件"), tr("原因"), tr("占用程序")});
    tree_->setUniformRowHeights(true);
    tree_->setAccessibleName(tr("无法删除的文件"));
    std::size_t listed = 0;
    for (const kestrune::FailureGroup& group : groups_of(*failures_)) {
        auto* top = new QTreeWidgetItem(tree_);
        // The cause, its count and what to do, over the whole row.
        const QString hint = text_of(kestrune::failure_hint(group.cause, ui_language::current()));
        top->setText(0, group_heading(group) + tr(" — 提示: ") + hint);
        top->setToolTip(0, hint);
        QFont bold = tree_->font();
        bold.setBold(true);
        top->setFont(0, bold);
        const QString reason = text_of(kestrune::failure_group_title(group.cause, ui_language::current()));
        for (const auto& [list, i] : group.files) {
            if (listed == limit) break;
            ++listed;
            auto* row = new QTreeWidgetItem(top);
            row->setText(0, text_of(failures_->path(i)));
            row->setText(1, reason);
            row->setText(2, text_of(std::string(failures_->holder(i))));
            row->setToolTip(0, row->text(0));
        }
        top->setFirstColumnSpanned(true);
        top->setExpanded(true);
    }
    if (failures_->size() > listed) {
        auto* more = new QTreeWidgetItem(tree_);
        more->setText(0,
                      tr("……另有 %1 个文件未列出 (复制全部可得到完整列表)").arg(failures_->size() - listed));
        more->setFirstColumnSpanned(true);
    }
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree_->header()->setSectionResizeMode(1, QHeaderView::Interactive);
    tree_->header()->setSectionResizeMode(2, QHeaderView::Interactive);
    tree_->header()->resizeSection(1, 220);
    tree_->header()->resizeSection(2, 120);
    column->addWidget(tree_, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* copy = new QPushButton(tr("复制全部"), this);
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(copied_text()); });
    auto* close = new QPushButton(tr("关闭"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(copy);
    buttons->addWidget(close);
    // The window is there to be read and copied: the keyboard starts on 复制全部.
    copy->setFocus();
    column->addLayout(buttons);
    resize(860, 460);
}

QString FailureWindow::copied_text() const { return failure_details(*failures_, failures_->size()); }
