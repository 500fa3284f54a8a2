#include <QTest>
#include <tuple>
#include <vector>

#include "file_list_sort.h"

using kestrune::SortKey;
using kestrune::SortOrders;

// The orders a card's list is shown in, on the engine's lists alone.
class ListSortTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sorts_by_each_key() {
        kestrune::FileList files;
        const auto a = files.add_root("/r/a"), b = files.add_root("/r/a-b"), c = files.add_folder(a, "c");
        files.add_file(c, "x", 5);
        files.add_file(a, "Y", 5);
        files.add_file(b, "a", 7);
        files.add_file(a, "abcdefghij2", 1);
        files.add_file(a, "ABCDEFGHIJ1", 1);
        files.add_file(a, "abcdefghij1", 1);
        using Rows = std::vector<std::uint32_t>;
        // Beyond the first eight letters the full names decide; of two names
        // equal but for case, upper case comes first.
        QCOMPARE(sorted_rows(files, SortKey::name, false), (Rows{2, 4, 5, 3, 0, 1}));
        QCOMPARE(sorted_rows(files, SortKey::name, true), (Rows{1, 0, 3, 5, 4, 2}));
        // "/r/a-b/" sorts before "/r/a/", as the paths' text does.
        QCOMPARE(sorted_rows(files, SortKey::path, false), (Rows{2, 4, 5, 3, 1, 0}));
        QCOMPARE(sorted_rows(files, SortKey::size, true), (Rows{2, 0, 1, 3, 4, 5}));
        QCOMPARE(sorted_rows(kestrune::FileList(), SortKey::path, false), Rows{});
    }

    // Orders made ahead, for long lists (on several threads), are the orders
    // a click would make, equal keys in scan order both ways.
    void orders_made_ahead_are_those_of_a_click() {
        kestrune::FileList files;
        const auto a = files.add_root("/r/a"), b = files.add_root("/r/b");
        // Equal names in two folders, twice in one folder; equal sizes.
        for (const auto& [folder, name, size] :
             std::vector<std::tuple<kestrune::FileList::FolderId, const char*, std::uint64_t>>{
                 {a, "same", 5},
                 {b, "same", 5},
                 {a, "Other", 9},
                 {b, "same", 1},
                 {a, "same", 9},
                 {b, "x", 5}})
            files.add_file(folder, name, size);
        const SortOrders orders(files);
        for (const SortKey key : {SortKey::name, SortKey::path, SortKey::size})
            for (const bool descending : {false, true}) {
                const QString what =
                    QStringLiteral("key %1, %2").arg(int(key)).arg(descending ? "down" : "up");
                QVERIFY2(orders.rows(key, descending), qPrintable(what));
                QVERIFY2(*orders.rows(key, descending) == sorted_rows(files, key, descending),
                         qPrintable(what));
            }
        using Rows = std::vector<std::uint32_t>;
        QCOMPARE(*orders.rows(SortKey::size, true), (Rows{2, 4, 0, 1, 5, 3}));
    }
};

QTEST_APPLESS_MAIN(ListSortTest)
#include "list_sort_test.moc"
