#include "accessible_text.h"

#include <QList>
#include <QStringView>

namespace {

// The pictographic symbols the window's texts use lie beyond the basic plane
// or in the symbol blocks from U+2100 (ℹ, ☑, ⏹, ✨, ⚠ ...).
bool is_emoji_part(char32_t code) {
    return code >= 0x10000 || (code >= 0x2100 && code < 0x2c00) || code == 0xfe0f || code == 0x20e3 ||
           code == 0x200d;
}

}  // namespace

QString without_emoji(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (const char32_t code : QStringView(text).toUcs4())
        if (!is_emoji_part(code)) plain.append(QString::fromUcs4(&code, 1));
    return plain.simplified();
}
