#pragma once

#include <QChar>
#include <QString>

// Explorer's command line that opens the folder of `path` with the file
// selected: "/select," and the path in double quotes, as one argument
// handed over exactly so. Explorer splits its command line at commas itself,
// so a path left unquoted (QProcess quotes only one with spaces) would be cut
// at a comma in a folder's or the file's name. A Windows name holds no
// double quote.
inline QString explorer_select_argument(const QString& path) {
    return QStringLiteral("/select,\"") + QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')) +
           QLatin1Char('"');
}
