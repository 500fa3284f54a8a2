// The category cards of the main window: creation, opening and closing the
// file list, filling from a scan result.
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "category_stats.h"
#include "cleanup_handler_model.h"
#include "disk_cleaner_app.h"
#include "file_list_model.h"
#include "file_list_view.h"
#include "size_text.h"
#include "flat_button.h"
#include "recycle_bin.h"

void DiskCleanerApp::create_category_card(const kestrune::Category& category) {
    const std::string key = category.key;
    CategoryCard card = build_category_card(category, cards_container);
    // Windows' own cleanups: rows of handlers, not of files.
    use_cleanup_handler_model(key, card);
    // Added at the bottom, above the stretch that keeps the cards at the top.
    cards_layout_->insertWidget(cards_layout_->count() - 1, card.frame);
    connect(card.toggle_btn, &QPushButton::clicked, this, [this, key] { toggle_expand(key); });
    // `clicked` comes from the user only (a click, Space, assistive
    // technology's Toggle): setting the box from code runs nothing.
    connect(card.checkbox, &QCheckBox::clicked, this, [this, key] { on_category_select(key); });
    connect(card.tree, &FileListView::row_pressed, this, [this, key](int row) { on_file_click(key, row); });
    connect(card.tree, &FileListView::toggle_pressed, this, [this, key] { toggle_current(key); });
    connect(card.model, &FileListModel::checks_changed, this, &DiskCleanerApp::show_selection_total);
    card.tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(card.tree, &QWidget::customContextMenuRequested, this,
            [this, key, tree = card.tree](const QPoint& at) {
                const QModelIndex index = tree->indexAt(at);
                if (std::unique_ptr<QMenu> menu = file_menu(key, index.isValid() ? index.row() : -1))
                    menu->exec(tree->viewport()->mapToGlobal(at));
            });
    category_cards[key] = card;
    category_expanded[key] = false;
    file_selected[key].clear();
}

void DiskCleanerApp::toggle_expand(const std::string& key) {
    CategoryCard* card = category_cards.find(key);
    if (!card) return;
    bool& expanded = category_expanded[key];
    if (expanded) {
        card->files_frame->hide();
        card->toggle_btn->setText(tr("📂 查看详情"));
    } else {
        card->files_frame->show();
        card->toggle_btn->setText(tr("📁 收起详情"));
    }
    expanded = !expanded;
    card->toggle_btn->set_expanded(expanded);
}

void DiskCleanerApp::update_category_card(const std::string& key, std::uint64_t count,
                                          std::uint64_t total_size,
                                          const std::vector<kestrune::SubcategoryStat>& subcategory_stats,
                                          std::optional<PreparedRows> prepared) {
    CategoryCard* card = category_cards.find(key);
    if (!card) return;
    const kestrune::Category* category = category_of(key);
    card->stats_label->setText(
        category_stats_text(count, total_size, subcategory_stats,
                            category ? user_file_subcategories(*category) : std::vector<bool>{}));
    card->checkbox->setAccessibleDescription(card->stats_label->text());
    card->checkbox->setEnabled(true);
    card->toggle_btn->setEnabled(true);
    if (!scan_results.contains(key)) return;
    const std::shared_ptr<const kestrune::CategoryResult> result = scan_results.share(key);
    // Prepared once per scan result: a click then only looks things up.
    if (!prepared) prepared = prepare_rows(key, result->files);
    card->model->set_rows(std::shared_ptr<const kestrune::FileList>(result, &result->files),
                          file_selected.share(key), std::move(*prepared));
    show_cleanup_handlers(*card, result);
    if (category) card->model->set_user_rows(user_file_rows(*category, *result));
}

void DiskCleanerApp::clear_cards() {
    category_cards.for_each([](const std::string&, CategoryCard& card) { delete card.frame; });
    category_cards.clear();
    scan_results.clear();
    category_expanded.clear();
    file_selected.clear();
    show_selection_total();
}

void DiskCleanerApp::create_cards() {
    for (const kestrune::Category& category : categories) create_category_card(category);
}

std::vector<std::pair<std::size_t, std::size_t>> user_file_rows(const kestrune::Category& category,
                                                                const kestrune::CategoryResult& result) {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t first = 0;
    for (std::size_t sub = 0; sub < result.subcategory_files.size() && sub < category.subcategories.size();
         ++sub) {
        const std::size_t last = first + result.subcategory_files[sub];
        if (category.subcategories[sub].user_files && last > first) ranges.emplace_back(first, last);
        first = last;
    }
    return ranges;
}

// "已选择 N 个文件, X", and how much of it may be the user's own files; empty
// while no card lists files.
void DiskCleanerApp::show_selection_total() {
    if (!label_selection) return;
    std::uint64_t count = 0, size = 0, user_count = 0, user_size = 0;
    bool listed = false;
    category_cards.for_each([&](const std::string& key, const CategoryCard& card) {
        if (!scan_results.contains(key)) return;
        listed = true;
        count += card.model->checked_count();
        size += card.model->checked_size();
        user_count += card.model->checked_user_count();
        user_size += card.model->checked_user_size();
    });
    QString text;
    if (listed) {
        text = tr("已选择 %1 个文件, %2").arg(count).arg(QString::fromStdString(kestrune::format_size(size)));
        if (user_count > 0)
            text += tr(" (其中个人文件 %1 个, %2)")
                        .arg(user_count)
                        .arg(QString::fromStdString(kestrune::format_size(user_size)));
    }
    label_selection->setText(text);
    label_selection->setVisible(listed);
}
