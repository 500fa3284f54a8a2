#include <QTest>

#include "category_stats.h"

using namespace Qt::StringLiterals;

using kestrune::SubcategoryStat;

namespace {

std::vector<SubcategoryStat> stats(const QStringList& names, std::uint64_t size) {
    std::vector<SubcategoryStat> all;
    for (const QString& name : names) all.push_back({name.toStdString(), size});
    return all;
}

const QStringList media = {u"爱奇艺"_s, u"优酷"_s,       u"腾讯视频"_s, u"暴风影音"_s,
                           u"iTunes"_s, u"网易云音乐"_s, u"酷狗音乐"_s};
const QStringList browsers = {u"Chrome缓存"_s, u"Edge缓存"_s, u"360浏览器"_s, u"QQ浏览器"_s};
const QStringList office = {u"WPS文字(临时编辑/自动备份)"_s,
                            u"WPS表格(临时编辑/自动备份)"_s,
                            u"WPS演示(临时编辑/自动备份)"_s,
                            u"WPS云文档本地缓存"_s,
                            u"WPS运行时缓存"_s,
                            u"Word"_s,
                            u"Excel"_s,
                            u"PowerPoint"_s};

}  // namespace

class CategoryStatsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<quint64>("size");
        QTest::addColumn<quint64>("count");
        QTest::addColumn<QString>("expected");
        // 81 characters: split after the first (7 + 1) div 2 = 4.
        QTest::newRow("media at 0 B splits 4 and 3")
            << media << quint64(0) << quint64(0)
            << QStringLiteral(
                   "共 0 个文件 | 总计 0 B\n爱奇艺: 0 B | 优酷: 0 B | 腾讯视频: 0 B | 暴风影音: 0 B\n"
                   "iTunes: 0 B | 网易云音乐: 0 B | 酷狗音乐: 0 B");
        // 78 characters (98 bytes in UTF-8): one line.
        QTest::newRow("browsers at 117.74 MB stay on one line")
            << browsers << quint64(123456789) << quint64(4)
            << QStringLiteral(
                   "共 4 个文件 | 总计 470.95 MB\nChrome缓存: 117.74 MB | Edge缓存: 117.74 MB | "
                   "360浏览器: 117.74 MB | QQ浏览器: 117.74 MB");
        QTest::newRow("office always splits 4 and 4")
            << office << quint64(0) << quint64(0)
            << QStringLiteral(
                   "共 0 个文件 | 总计 0 B\nWPS文字(临时编辑/自动备份): 0 B | WPS表格(临时编辑/自动备份): 0 "
                   "B | "
                   "WPS演示(临时编辑/自动备份): 0 B | WPS云文档本地缓存: 0 B\n"
                   "WPS运行时缓存: 0 B | Word: 0 B | Excel: 0 B | PowerPoint: 0 B");
        QTest::newRow("one subcategory") << QStringList{u"回收站文件"_s} << quint64(1536) << quint64(3)
                                         << QStringLiteral("共 3 个文件 | 总计 1.50 KB\n回收站文件: 1.50 KB");
        // One long subcategory over 80 characters: the second row is empty and left out.
        QTest::newRow("a single long subcategory")
            << QStringList{QString(79, QChar(u'长'))} << quint64(0) << quint64(0)
            << QStringLiteral("共 0 个文件 | 总计 0 B\n") + QString(79, QChar(u'长')) +
                   QStringLiteral(": 0 B");
    }
    void texts() {
        QFETCH(QStringList, names);
        QFETCH(quint64, size);
        QFETCH(quint64, count);
        QFETCH(QString, expected);
        const auto all = stats(names, size);
        std::uint64_t total = 0;
        for (const auto& stat : all) total += stat.size;
        QCOMPARE(category_stats_text(count, total, all), expected);
    }

    // The limit counts characters: an emoji outside the BMP is one, not two.
    void counts_code_points_not_utf16_units() {
        // Pieces of 36 + 5 code points, twice with " | ": 85 > 80 splits.
        const QString longer = QString(35, QChar(u'a')) + QStringLiteral("😀");
        const auto split = category_stats_text(0, 0, stats({longer, longer}, 0));
        QCOMPARE(split.count(u'\n'), 2);
        // Pieces of 33 + 5: 79 code points stay on one line, though they are 81 UTF-16 units.
        const QString shorter = QString(32, QChar(u'a')) + QStringLiteral("😀");
        const auto one_line = category_stats_text(0, 0, stats({shorter, shorter}, 0));
        QCOMPARE(one_line.count(u'\n'), 1);
    }
};

QTEST_GUILESS_MAIN(CategoryStatsTest)
#include "category_stats_test.moc"
