#include "category_stats.h"

#include <QCoreApplication>
#include <QStringList>

#include "size_text.h"

namespace {

QString joined(const std::vector<kestrune::SubcategoryStat>& stats, const std::vector<bool>& user_files,
               std::size_t from, std::size_t to) {
    QStringList pieces;
    for (std::size_t i = from; i < to; ++i)
        pieces << QString::fromStdString(stats[i].name) +
                      (i < user_files.size() && user_files[i]
                           ? QCoreApplication::translate("CategoryStats", " (个人文件)")
                           : QString()) +
                      QStringLiteral(": ") + QString::fromStdString(kestrune::format_size(stats[i].size));
    return pieces.join(QStringLiteral(" | "));
}

// Length in characters (code points), not UTF-16 units or bytes.
qsizetype code_points(const QString& text) { return text.toUcs4().size(); }

}  // namespace

QString category_stats_text(std::uint64_t count, std::uint64_t total_size,
                            const std::vector<kestrune::SubcategoryStat>& stats,
                            const std::vector<bool>& user_files) {
    const QString totals = QCoreApplication::translate("CategoryStats", "共 %1 个文件 | 总计 %2")
                               .arg(count)
                               .arg(QString::fromStdString(kestrune::format_size(total_size)));
    const QString summary = joined(stats, user_files, 0, stats.size());
    if (code_points(summary) <= 80) return totals + u'\n' + summary;
    const std::size_t first = (stats.size() + 1) / 2;
    QString text = totals + u'\n' + joined(stats, user_files, 0, first);
    const QString second = joined(stats, user_files, first, stats.size());
    if (!second.isEmpty()) text += u'\n' + second;
    return text;
}

std::vector<bool> user_file_subcategories(const kestrune::Category& category) {
    std::vector<bool> user;
    for (const kestrune::Subcategory& sub : category.subcategories) user.push_back(sub.user_files);
    return user;
}
