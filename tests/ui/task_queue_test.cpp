#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>
#include <vector>

#include "task_queue.h"

using namespace Qt::StringLiterals;

class TaskQueueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Several threads post at once; every task runs once, on this thread, in
    // each thread's posting order.
    void runs_every_task_in_posting_order_data() {
        QTest::addColumn<int>("tasks_per_run");
        QTest::newRow("as many as time allows") << -1;
        QTest::newRow("one per wake-up") << 1;
        QTest::newRow("seven per wake-up") << 7;
    }
    void runs_every_task_in_posting_order() {
        QFETCH(int, tasks_per_run);
        auto queue = std::make_shared<TaskQueue>(tasks_per_run < 0 ? SIZE_MAX : std::size_t(tasks_per_run));
#ifdef __SANITIZE_THREAD__
        // ThreadSanitizer looks at every access: fewer tasks cover the same
        // interleavings in reasonable time.
        constexpr int threads = 3, per_thread = 2000;
#else
        constexpr int threads = 3, per_thread = 20000;
#endif
        std::vector<std::vector<int>> seen(threads);
        QEventLoop loop;
        int total = 0;
        bool wrong_thread = false;
        const auto ui_thread = std::this_thread::get_id();
        std::vector<std::thread> producers;
        for (int t = 0; t < threads; ++t)
            producers.emplace_back([&, t] {
                for (int i = 0; i < per_thread; ++i)
                    queue->post([&, t, i] {
                        wrong_thread |= std::this_thread::get_id() != ui_thread;
                        seen[std::size_t(t)].push_back(i);
                        if (++total == threads * per_thread) loop.quit();
                    });
            });
        // The application's own event loop: a wake-up posted while tasks run
        // is taken at once, as in the program.
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        for (std::thread& producer : producers) producer.join();
        // Tasks left over after a hang refer to this function's locals.
        queue->close();
        QCOMPARE(total, threads * per_thread);
        QVERIFY(!wrong_thread);
        for (const auto& s : seen) {
            QCOMPARE(int(s.size()), per_thread);
            for (int i = 0; i < per_thread; ++i) QCOMPARE(s[std::size_t(i)], i);
        }
    }

    void drops_tasks_once_closed() {
        auto queue = std::make_shared<TaskQueue>();
        int ran = 0;
        queue->post([&] { ++ran; });
        QTRY_COMPARE(ran, 1);
        queue->close();
        queue->post([&] { ++ran; });
        QTest::qWait(50);
        QCOMPARE(ran, 1);
    }

    // The hook sees each task before it runs, numbered in running order,
    // and nothing of a dropped one.
    void runs_the_hook_before_each_task() {
        auto queue = std::make_shared<TaskQueue>(1);
        QStringList events;
        queue->set_before_task(
            [&](std::size_t run_before) { events << QStringLiteral("hook %1").arg(run_before); });
        for (int i = 0; i < 3; ++i) queue->post([&events, i] { events << QStringLiteral("task %1").arg(i); });
        QTRY_COMPARE(events.size(), 6);
        QCOMPARE(events,
                 (QStringList{u"hook 0"_s, u"task 0"_s, u"hook 1"_s, u"task 1"_s, u"hook 2"_s, u"task 2"_s}));
        queue->set_before_task({});
        queue->post([&events] { events << QStringLiteral("task 3"); });
        QTRY_COMPARE(events.size(), 7);
        queue->set_before_task([&](std::size_t) { events << QStringLiteral("hook after close"); });
        queue->close();
        queue->post([&events] { events << QStringLiteral("task 4"); });
        QTest::qWait(50);
        QCOMPARE(events.last(), QStringLiteral("task 3"));
    }
};

QTEST_GUILESS_MAIN(TaskQueueTest)
#include "task_queue_test.moc"
