#pragma once

#include <QString>

// `text` as a screen reader should say it: without its emoji, their
// variation selectors and keycap signs, and without the spaces they leave
// ("🔍 开始扫描" is "开始扫描").
QString without_emoji(const QString& text);
