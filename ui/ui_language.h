#pragma once

#include <QLocale>

#include "failure_text.h"

// The language the window speaks. Its texts are written in Chinese; an
// English translation is installed when the system's interface language is
// English, and in every other case (Chinese, the C locale, any language
// without a translation) the window stays Chinese, with Qt's own dialogs and
// buttons in Chinese too.
namespace ui_language {

// True when `locale`'s first interface language is English.
bool wants_english(const QLocale& locale);

// The locale the window follows: the system's, unless the environment
// variable KESTRUNE_LANGUAGE names another ("zh_CN", "en"), for a user whose
// system speaks another language than they do.
QLocale wanted_locale();

// Installs the translations for `locale` into the running application, once,
// before the first window is made. Returns the language chosen.
kestrune::TextLanguage install(const QLocale& locale = QLocale::system());

// The language install() chose (Chinese before it runs), for the texts that
// come from the engine.
kestrune::TextLanguage current();

}  // namespace ui_language
