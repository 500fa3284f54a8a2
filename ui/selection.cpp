// Which files a clean deletes: row clicks, the category boxes, select-all and
// deselect, and the ordered list of checked files.
#include <QCheckBox>

#include "checked_selection.h"
#include "disk_cleaner_app.h"

void DiskCleanerApp::on_file_click(const std::string& key, int row) {
    CategoryCard* card = category_cards.find(key);
    // The heading and the space below the last row hold no row.
    if (!card || row < 0 || row >= card->model->rowCount()) return;
    // In the recycle bin the other rows of the row's trashed item follow it.
    card->model->toggle(row);
    update_category_select_state(key);
}

void DiskCleanerApp::set_box(CategoryCard& card, bool checked) { card.checkbox->setChecked(checked); }

void DiskCleanerApp::update_category_select_state(const std::string& key) {
    CategoryCard* card = category_cards.find(key);
    if (!card || card->model->rowCount() == 0) return;
    const std::size_t checked = card->model->checked_count();
    // All rows: box on; none: box off; some: the box stays as it was. Rows a
    // clean deleted count as neither.
    if (checked == 0) set_box(*card, false);
    else if (checked == card->model->live_count()) set_box(*card, true);
}

void DiskCleanerApp::on_category_select(const std::string& key) {
    CategoryCard* card = category_cards.find(key);
    if (!card) return;
    card->model->set_all(card->check_var());
    // With every file deleted there is nothing left to check.
    if (card->model->rowCount() > 0 && card->model->live_count() == 0) set_box(*card, false);
}

void DiskCleanerApp::select_all() {
    category_cards.for_each([this](const std::string& key, CategoryCard& card) {
        set_box(card, true);
        on_category_select(key);
    });
}

void DiskCleanerApp::deselect_all() {
    category_cards.for_each([this](const std::string& key, CategoryCard& card) {
        set_box(card, false);
        on_category_select(key);
    });
}

kestrune::FileList DiskCleanerApp::get_selected_files() const {
    return kestrune::selected_files(checked_selection(categories, scan_results, file_selected));
}
