/*
 * Shows Windows' own cleanups in a card built for files, and writes the texts about them for the
 * question and the result box. use_cleanup_handler_model swaps the card's model first;
 * show_cleanup_handlers later gives that model its rows and rewrites the card's statistics. The
 * model overrides what differs for a handler and leaves the rest, the marks included, to
 * FileListModel. Whether a row is checkable decides its mark, its colour, its flags and whether a
 * size or a note appears.
 */
#include "cleanup_handler_model.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QLabel>

#include "category_card.h"
#include "file_list_view.h"
#include "size_text.h"
#include "theme.h"

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void CleanupHandlerModel::set_handlers(std::shared_ptr<const std::vector<kestrune::HandlerRow>> rows) {
    rows_ = std::move(rows);
    // This announces new contents, not a new number of rows, so the base model must already have
    // its rows. With none, the last index would be row -1, hence the test.
    if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, column_count - 1));
}

const kestrune::HandlerRow* CleanupHandlerModel::handler(const QModelIndex& index) const {
    if (!rows_ || !index.isValid()) return nullptr;
    // The view's row goes through file_index before it addresses rows_, and the bounds test covers
    // a base list longer than the handlers.
    const std::size_t row = file_index(index.row());
    return row < rows_->size() ? &(*rows_)[row] : nullptr;
}

QVariant CleanupHandlerModel::data(const QModelIndex& index, int role) const {
    const kestrune::HandlerRow* row = handler(index);
    // Without a handler behind it, the row behaves as in a plain file list.
    if (!row) return FileListModel::data(index, role);
    const bool usable = row->checkable();
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case select_column:
                    if (!usable) return QStringLiteral("—");
                    // Leaving the switch hands the cell to the base class at the end, which
                    // supplies the text for a usable row.
                    break;
                case name_column:
                    return row->needs_admin ? text(row->handler.name) + tr(" (需要管理员权限)")
                                            : text(row->handler.name);
                case path_column:
                    return text(row->handler.registry_key);
                case size_column:
                    return usable ? text(kestrune::format_size(row->size))
                                  : text(kestrune::estimate_note(*row));
            }
            break;
        case Qt::CheckStateRole:
            // An empty value, unlike Qt::Unchecked, makes the view draw no box at all.
            if (!usable) return {};
            break;
        case Qt::ToolTipRole:
            if (index.column() == select_column) return {};
            return row->handler.description.empty() ? text(row->handler.name)
                                                    : text(row->handler.description);
        case Qt::BackgroundRole:
            if (!usable) return {};
            break;
        case Qt::ForegroundRole:
            if (!usable) return QBrush(QColor(QLatin1String(theme::grey_text)));
            break;
        default:
            break;
    }
    return FileListModel::data(index, role);
}

Qt::ItemFlags CleanupHandlerModel::flags(const QModelIndex& index) const {
    const kestrune::HandlerRow* row = handler(index);
    Qt::ItemFlags flags = FileListModel::flags(index);
    // Greyed, never checked by a clean: it has no estimate.
    if (row && !row->checkable()) flags &= ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    return flags;
}

bool use_cleanup_handler_model(const std::string& key, CategoryCard& card) {
    if (key != kestrune::windows_cleanup_key) return false;
    FileListModel* files = card.model;
    card.model = new CleanupHandlerModel(card.tree);
    // The tree gets the new model before the old one is deleted, so it never points at a destroyed
    // model. Pointers to the old model held elsewhere are invalid after this call.
    card.tree->set_file_model(card.model);
    delete files;
    return true;
}

void show_cleanup_handlers(CategoryCard& card,
                           const std::shared_ptr<const kestrune::CategoryResult>& result) {
    // Gives null for a card that kept its plain file model, so the function may be called for any
    // card.
    auto* model = qobject_cast<CleanupHandlerModel*>(card.model);
    if (!model || !result) return;
    // This pointer aims at the handlers but shares ownership of the whole result: nothing is
    // copied, and the result lives as long as the model uses its rows.
    model->set_handlers(std::shared_ptr<const std::vector<kestrune::HandlerRow>>(result, &result->handlers));
    std::size_t sized = 0;
    // With 5 handlers of which 3 are checkable, the text gives 5 cleanups and 2 without an
    // estimate; that last part is left out when the two numbers agree.
    for (const kestrune::HandlerRow& row : result->handlers) sized += row.checkable() ? 1u : 0u;
    QString stats = QCoreApplication::translate("CleanupHandlerModel", "共 %1 项清理 | 估算 %2")
                        .arg(result->handlers.size())
                        .arg(text(kestrune::format_size(result->total_size)));
    if (sized < result->handlers.size())
        stats += QCoreApplication::translate("CleanupHandlerModel", " | %1 项无法估算")
                     .arg(result->handlers.size() - sized);
    stats += QCoreApplication::translate("CleanupHandlerModel",
                                         "\n由 Windows 自己的清理程序删除; 勾选后随清理一起运行");
    card.stats_label->setText(stats);
}

QString cleanup_question(const std::vector<kestrune::CleanupHandler>& handlers) {
    if (handlers.empty()) return {};
    QString names;
    bool previous_installation = false;
    for (const kestrune::CleanupHandler& handler : handlers) {
        if (!names.isEmpty()) names += QCoreApplication::translate("CleanupHandlerModel", "、");
        names += text(handler.name);
        // Once true it stays true, so the warning appears once wherever that handler stands in the
        // list.
        previous_installation =
            previous_installation || handler.key == kestrune::previous_installation_handler;
    }
    QString question =
        QCoreApplication::translate("CleanupHandlerModel", "\n\n将运行 %1 项Windows自带清理: %2")
            .arg(handlers.size())
            .arg(names);
    // The names were filled in by the last arg call, so a percent sign in one of them is not taken
    // for a placeholder.
    if (previous_installation)
        question += QCoreApplication::translate(
            "CleanupHandlerModel", "\n⚠️ 删除旧版 Windows 后将无法回退到以前的版本");
    question += QCoreApplication::translate(
        "CleanupHandlerModel", "\n⚠️ 有些清理项需要运行很多分钟, 其间可按 ⏹ 停止");
    return question;
}

QString cleanup_outcome(const std::vector<kestrune::HandlerPurge>& purges) {
    if (purges.empty()) return {};
    QString outcome = QCoreApplication::translate("CleanupHandlerModel", "\n\nWindows自带清理:");
    for (const kestrune::HandlerPurge& purge : purges)
        outcome +=
            QStringLiteral("\n%1: %2").arg(text(purge.handler.name), text(kestrune::purge_text(purge)));
    return outcome;
}
