#pragma once

#include "catalogue_types.h"

class QCheckBox;
class QLabel;
class QWidget;
class FlatButton;
class FileListModel;
class FileListView;

// The widgets of one category's card. The check box holds the category's
// on/off state.
struct CategoryCard {
    QWidget* frame = nullptr;  // the whole card
    QLabel* stats_label = nullptr;
    QCheckBox* checkbox = nullptr;
    FlatButton* toggle_btn = nullptr;
    FileListView* tree = nullptr;
    FileListModel* model = nullptr;
    QWidget* files_frame = nullptr;  // header strip and list; hidden while collapsed

    bool check_var() const;
};

// Builds a card in its first state: "未扫描", box and details button
// disabled, the files panel hidden. Wiring its controls is the caller's.
CategoryCard build_category_card(const kestrune::Category& category, QWidget* parent);
