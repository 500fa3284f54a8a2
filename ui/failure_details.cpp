#include "failure_details.h"

#include "failure_text.h"

QString failure_details(const kestrune::FailureList& failures, std::size_t limit) {
    QString text;
    const std::size_t listed = std::min(failures.size(), limit);
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0) text += QLatin1Char('\n');
        text += QString::fromStdString(failures.path(i)) + QStringLiteral("\n    ") +
                QString::fromStdString(kestrune::failure_text(failures.cause(i), failures.holder(i)));
    }
    if (failures.size() > listed)
        text += QStringLiteral("\n\n……另有 %1 个文件未列出").arg(failures.size() - listed);
    return text;
}
