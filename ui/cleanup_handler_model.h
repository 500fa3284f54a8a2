#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "clean_worker.h"
#include "file_list_model.h"
#include "scan_types.h"
#include "volume_caches.h"

struct CategoryCard;

// The rows of the card of Windows' own cleanups: the same four columns and
// marks as a file list, each row a handler: its display name (with
// "需要管理员权限" where it needs rights this program lacks), its registry
// key, its estimate or "无法估算", its description as the tooltip. A row
// that has no estimate shows no mark and is greyed: a clean never runs it,
// whatever its mark.
class CleanupHandlerModel : public FileListModel {
    Q_OBJECT
public:
    using FileListModel::FileListModel;

    void set_handlers(std::shared_ptr<const std::vector<kestrune::HandlerRow>> rows);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const kestrune::HandlerRow* handler(const QModelIndex& index) const;

    std::shared_ptr<const std::vector<kestrune::HandlerRow>> rows_;
};

// The card of `key` shows handlers when it is that of Windows' own cleanups:
// its list gets a CleanupHandlerModel. Returns whether it did.
bool use_cleanup_handler_model(const std::string& key, CategoryCard& card);
// After the card's rows were set from `result`: the handlers' own texts.
void show_cleanup_handlers(CategoryCard& card, const std::shared_ptr<const kestrune::CategoryResult>& result);

// The question's part about the handlers a clean would run; empty without.
QString cleanup_question(const std::vector<kestrune::CleanupHandler>& handlers);
// The result box's part about what each one did; empty without.
QString cleanup_outcome(const std::vector<kestrune::HandlerPurge>& purges);
