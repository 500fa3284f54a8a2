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
#include "file_list_view.h"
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
    // `clicked` comes from the user only: setting the box from code runs nothing.
    connect(card.checkbox, &QCheckBox::clicked, this, [this, key] { on_category_select(key); });
    connect(card.tree, &FileListView::row_pressed, this, [this, key](int row) { on_file_click(key, row); });
    connect(card.tree, &FileListView::toggle_pressed, this, [this, key] { toggle_current(key); });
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
        card->toggle_btn->setText(QStringLiteral("📂 查看详情"));
    } else {
        card->files_frame->show();
        card->toggle_btn->setText(QStringLiteral("📁 收起详情"));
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
    card->stats_label->setText(category_stats_text(count, total_size, subcategory_stats));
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
}

void DiskCleanerApp::clear_cards() {
    category_cards.for_each([](const std::string&, CategoryCard& card) { delete card.frame; });
    category_cards.clear();
    scan_results.clear();
    category_expanded.clear();
    file_selected.clear();
}

void DiskCleanerApp::create_cards() {
    for (const kestrune::Category& category : categories) create_category_card(category);
}
