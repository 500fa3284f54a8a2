#include "ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace ui_language {
namespace {

kestrune::TextLanguage chosen = kestrune::TextLanguage::chinese;

// Loads `name` from the first folder that has it; the translator belongs to
// the application from then on.
bool install_catalogue(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(name, folder) && QCoreApplication::installTranslator(translator)) return true;
        delete translator;
    }
    return false;
}

}  // namespace

QLocale wanted_locale() {
    const QString named = qEnvironmentVariable("KESTRUNE_LANGUAGE");
    return named.isEmpty() ? QLocale::system() : QLocale(named);
}

bool wants_english(const QLocale& locale) {
    if (locale.language() == QLocale::C) return false;
    const QStringList languages = locale.uiLanguages();
    return !languages.isEmpty() && languages.front().startsWith(u"en");
}

kestrune::TextLanguage install(const QLocale& locale) {
    static bool installed = false;
    if (installed) return chosen;
    installed = true;
    const QString embedded = QStringLiteral(":/translations");
    if (wants_english(locale) && install_catalogue(QStringLiteral("kestrune_en"), {embedded})) {
        // Qt's own texts are English already.
        chosen = kestrune::TextLanguage::english;
        return chosen;
    }
    // Qt's Chinese catalogue for its dialogs' buttons: the copy built into
    // the program (the Windows Qt ships none), else the system's.
    install_catalogue(QStringLiteral("qtbase_zh_CN"),
                      {embedded, QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    // Installed last, so searched first: the few texts of Qt's dialogs that
    // the program words its own way.
    install_catalogue(QStringLiteral("kestrune_qt_zh_CN"), {embedded});
    chosen = kestrune::TextLanguage::chinese;
    return chosen;
}

kestrune::TextLanguage current() { return chosen; }

}  // namespace ui_language
