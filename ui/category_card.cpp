#include "category_card.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalogue.h"
#include "file_list_model.h"
#include "file_list_view.h"
#include "flat_button.h"
#include "focus_ring.h"
#include "theme.h"
#include "ui_language.h"

namespace {

constexpr const char* category_box_property = "kestrune_category_box";

// A category box as assistive technology sees it: a check box whose Toggle
// (and press) is a click, so that it selects the category's rows as a click
// does. Qt's own toggles the box without a click, and then only the box
// changes.
class CategoryBoxAccessible : public QAccessibleWidget {
public:
    explicit CategoryBoxAccessible(QCheckBox* box) : QAccessibleWidget(box, QAccessible::CheckBox) {}
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return box()->text();
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = box()->isChecked();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != toggleAction() && name != pressAction()) QAccessibleWidget::doAction(name);
        else if (box()->isEnabled()) box()->click();
    }

private:
    QCheckBox* box() const { return static_cast<QCheckBox*>(widget()); }
};

QAccessibleInterface* make_box_accessible(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("QCheckBox") || !object->property(category_box_property).toBool())
        return nullptr;
    return new CategoryBoxAccessible(static_cast<QCheckBox*>(object));
}

QString css(const char* property, const std::string& color) {
    return QStringLiteral("%1: %2;").arg(QLatin1String(property), QString::fromStdString(color));
}

// A 70 × 70 box with a 3-px border in the accent colour and the icon centred
// on the light tint.
QWidget* icon_box(const kestrune::Category& category, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("icon_box"));
    box->setFixedSize(70, 70);
    box->setStyleSheet(
        QStringLiteral("#icon_box { %1 border: 3px solid %2; }")
            .arg(css("background-color", category.gradient), QString::fromStdString(category.color)));
    auto* inner = new QLabel(QString::fromStdString(category.icon), box);
    inner->setFixedSize(64, 64);
    inner->move(3, 3);
    inner->setAlignment(Qt::AlignCenter);
    inner->setFont(theme::emoji(30));
    inner->setStyleSheet(css("background-color", category.gradient) + QStringLiteral(" border: none;"));
    return box;
}

// The panel's margins are its own, so that a closed card, which hides the
// panel, ends right below its top row.
// The category's name in the window's language: the catalogue's, or its
// English one.
QString display_name(const kestrune::Category& category) {
    if (ui_language::current() == kestrune::TextLanguage::english)
        if (const std::string_view english = kestrune::category_english_name(category.key); !english.empty())
            return QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size()));
    return QString::fromStdString(category.name);
}

QWidget* files_panel(CategoryCard& card, const QString& category_name, QWidget* parent) {
    QWidget* frame = theme::panel(theme::white, parent);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(20, 0, 20, 15);
    column->setSpacing(0);

    QWidget* strip = theme::panel(theme::list_header_bg, frame);
    auto* strip_row = new QHBoxLayout(strip);
    strip_row->setContentsMargins(0, 0, 0, 0);
    strip_row->setSpacing(0);
    const QFont heading = theme::font(9, true);
    auto* name = theme::label(QCoreApplication::translate("CategoryCard", "文件名"), heading,
                              theme::title_text, theme::transparent, strip);
    name->setContentsMargins(10, 5, 0, 5);
    auto* path = theme::label(QCoreApplication::translate("CategoryCard", "路径"), heading, theme::title_text,
                              theme::transparent, strip);
    path->setContentsMargins(20, 5, 20, 5);
    auto* size = theme::label(QCoreApplication::translate("CategoryCard", "大小"), heading, theme::title_text,
                              theme::transparent, strip);
    size->setContentsMargins(10, 5, 10, 5);
    strip_row->addWidget(name);
    strip_row->addWidget(path);
    strip_row->addStretch(1);
    strip_row->addWidget(size);
    column->addWidget(strip);

    card.tree = new FileListView(frame);
    card.tree->setAccessibleName(category_name);
    card.model = new FileListModel(card.tree);
    card.tree->set_file_model(card.model);
    column->addWidget(card.tree);
    frame->hide();
    return frame;
}

}  // namespace

bool CategoryCard::check_var() const { return checkbox->isChecked(); }

CategoryCard build_category_card(const kestrune::Category& category, QWidget* parent) {
    static const bool factory_installed = [] {
        QAccessible::installFactory(&make_box_accessible);
        return true;
    }();
    (void)factory_installed;
    CategoryCard card;
    const QString name = display_name(category);
    const auto [frame, inner] = theme::framed_panel(theme::frame_color, parent);
    card.frame = frame;
    auto* rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto* top = new QHBoxLayout();
    top->setContentsMargins(20, 15, 20, 15);
    top->setSpacing(0);
    top->addWidget(icon_box(category, inner), 0, Qt::AlignVCenter);
    top->addSpacing(15);

    // Name and statistics stay together, as one block centred in the row.
    auto* info = new QVBoxLayout();
    info->setSpacing(0);
    info->addStretch(1);
    info->addWidget(theme::label(name, theme::font(14, true), theme::title_text, theme::transparent, inner));
    info->addSpacing(5);
    card.stats_label = theme::label(QCoreApplication::translate("CategoryCard", "未扫描"), theme::font(10),
                                    theme::grey_text, theme::transparent, inner);
    card.stats_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    card.stats_label->setTextFormat(Qt::PlainText);
    // A card with many subcategories has long lines: they wrap where the card
    // is narrower than them, instead of pushing the card's box and details
    // button out of sight.
    card.stats_label->setWordWrap(true);
    info->addWidget(card.stats_label);
    info->addStretch(1);
    top->addLayout(info, 1);

    card.toggle_btn =
        theme::flat_button(QCoreApplication::translate("CategoryCard", "📂 查看详情"), theme::font(9, true),
                           theme::color_of(category.color), theme::color_of(category.color), 15, 6, inner);
    card.toggle_btn->setEnabled(false);
    // Named for its category (the text is the same on every card), and
    // telling whether the list is open.
    card.toggle_btn->setAccessibleName(QCoreApplication::translate("CategoryCard", "查看详情：") + name);
    card.toggle_btn->set_expanded(false);
    top->addWidget(card.toggle_btn, 0, Qt::AlignVCenter);
    top->addSpacing(5);
    // Marked before its text is set, which may make its interface for
    // assistive technology: that has to be the category box's.
    card.checkbox = new QCheckBox(inner);
    card.checkbox->setProperty(category_box_property, true);
    card.checkbox->setText(QCoreApplication::translate("CategoryCard", "选择此分类"));
    card.checkbox->setFont(theme::font(10));
    // The text colour with the background, grey while disabled as the
    // window's own palette has it; no focus mark of the style's own (the
    // focus ring, around the box and its mark, shows the focus).
    card.checkbox->setStyleSheet(
        QStringLiteral("QCheckBox { background-color: %1; color: #000000; outline: none; }"
                       " QCheckBox:disabled { color: %2; }")
            .arg(QLatin1String(theme::white),
                 theme::light_palette().color(QPalette::Disabled, QPalette::WindowText).name()));
    card.checkbox->setEnabled(false);
    card.checkbox->setAccessibleName(QCoreApplication::translate("CategoryCard", "选择此分类：") + name);
    card.checkbox->setAccessibleDescription(card.stats_label->text());
    focus_ring::add(card.checkbox, focus_ring::Place::outside);
    top->addWidget(card.checkbox, 0, Qt::AlignVCenter);
    top->addSpacing(10);
    rows->addLayout(top);

    card.files_frame = files_panel(card, name, inner);
    rows->addWidget(card.files_frame);
    // The keyboard goes through a card as its controls are read: the box,
    // the details button, the list.
    QWidget::setTabOrder(card.checkbox, card.toggle_btn);
    QWidget::setTabOrder(card.toggle_btn, card.tree);
    return card;
}
