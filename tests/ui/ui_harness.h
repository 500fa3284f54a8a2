#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue.h"
#include "clean_worker.h"
#include "dialogs.h"
#include "disk_cleaner_app.h"
#include "file_list_view.h"
#include "flat_button.h"
#include "scan_worker.h"

// Message boxes answered by the test, and every box shown, in order.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind;  // "warn", "ask", "inform"
        QString title;
        QString text;
        QString details = {};                  // inform
        Dialogs::Default default_answer = {};  // ask
    };
    std::vector<Shown> shown;
    std::deque<bool> answers;  // for ask_yes_no; no when none is left
    std::function<void()> on_inform;

    void warn(QWidget*, const QString& title, const QString& text) override {
        shown.push_back({QStringLiteral("warn"), title, text});
    }
    bool ask_yes_no(QWidget*, const QString& title, const QString& text, Default default_answer) override {
        shown.push_back({QStringLiteral("ask"), title, text, {}, default_answer});
        if (answers.empty()) return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void inform(QWidget*, const QString& title, const QString& text, const QString& details) override {
        shown.push_back({QStringLiteral("inform"), title, text, details});
        if (on_inform) on_inform();
    }
};

// Workers started by the window, held until the test runs them. Run on the
// test's own thread, a worker posts all its tasks at once; they then run in
// order as the event loop delivers them.
class HeldWorkers {
public:
    std::function<void(std::function<void()>)> runner() {
        return [this](std::function<void()> worker) { held_.push_back(std::move(worker)); };
    }
    std::size_t count() const { return held_.size(); }
    void run_next() {
        auto worker = std::move(held_.front());
        held_.pop_front();
        worker();
    }

private:
    std::deque<std::function<void()>> held_;
};

// A fixture folder tree, and the platform's catalogue pointed into it: the
// folder of subcategory s of category `key` is `key`/s. Paths are written with
// the platform's separator, as the catalogue and the scanner write them.
class FixtureTree {
public:
    FixtureTree() : catalogue_(kestrune::get_categories()) {
        for (kestrune::Category& category : catalogue_)
            for (std::size_t s = 0; s < category.subcategories.size(); ++s) {
                category.subcategories[s].paths = {folder(category.key, s).toStdString()};
                // Profiles and accounts are looked for in the real home: not here.
                category.subcategories[s].patterns.clear();
            }
    }
    QString folder(const std::string& key, std::size_t sub) const {
        return QDir::toNativeSeparators(dir_.path() + QLatin1Char('/') + QString::fromStdString(key) +
                                        QLatin1Char('/') + QString::number(sub));
    }
    // The full path of a file below a subcategory folder, as the program lists
    // it; `relative` may use '/'.
    QString path(const std::string& key, std::size_t sub, QAnyStringView relative) const {
        return folder(key, sub) + QDir::separator() + QDir::toNativeSeparators(relative.toString());
    }
    // Creates a file of `size` bytes in a subcategory folder (below `relative`).
    QString add(const std::string& key, std::size_t sub, QAnyStringView relative, qint64 size = 10) {
        const QString path = this->path(key, sub, relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Sparse: only the size matters, so gigabytes cost nothing.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Gives a subcategory these folders (below the root) instead of its own one.
    void set_folders(const std::string& key, std::size_t sub, const QStringList& relative) {
        for (kestrune::Category& category : catalogue_) {
            if (category.key != key) continue;
            category.subcategories[sub].paths.clear();
            for (const QString& folder : relative)
                category.subcategories[sub].paths.push_back(
                    (dir_.path() + QLatin1Char('/') + folder).toStdString());
        }
    }
    const std::vector<kestrune::Category>& catalogue() const { return catalogue_; }
    // A category of the catalogue, to change before the window is built.
    kestrune::Category& category(const std::string& key) {
        for (kestrune::Category& category : catalogue_)
            if (category.key == key) return category;
        qFatal("no category %s", key.c_str());
    }
    QString root() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    std::vector<kestrune::Category> catalogue_;
};

// The real window and application object, on a fixture catalogue, a fixed
// drive and scripted message boxes.
struct Harness {
    // With `hold_workers`, workers wait for run_next(), and their tasks run one
    // per turn of the event loop, so that a test can act between any two.
    explicit Harness(const FixtureTree& tree, bool hold_workers = false,
                     std::optional<kestrune::DriveSpace> drive_space = kestrune::DriveSpace{1073741824,
                                                                                            2147483648}) {
        dialogs = std::make_shared<ScriptedDialogs>();
        drive = std::make_shared<std::optional<kestrune::DriveSpace>>(drive_space);
        AppServices services;
        services.catalogue = [catalogue = tree.catalogue()] { return catalogue; };
        services.drive = [d = drive] { return *d; };
        services.dialogs = dialogs;
        services.open_url = [this](const QString& url) { opened_urls << url; };
        services.show_in_folder = [this](const QString& path) { shown_in_folder << path; };
        services.running_processes = [this] { return processes; };
        // Each progress report of either worker, as the worker makes it: a
        // test may act there, at a known point of the run.
        services.scan_worker = [this](std::vector<kestrune::Category> categories,
                                      kestrune::ScanEvents events) {
            events.progress = [this, report = std::move(events.progress)](int value, std::string text) {
                report(value, text);
                if (on_worker_report) on_worker_report(++worker_reports);
            };
            kestrune::scan_thread(std::move(categories), std::move(events));
        };
        services.clean_worker = [this](kestrune::FileList files, kestrune::CleanEvents events) {
            events.progress = [this, report = std::move(events.progress)](int value, std::string text) {
                report(value, text);
                if (on_worker_report) on_worker_report(++worker_reports);
            };
            kestrune::clean_thread(std::move(files), std::move(events));
        };
        // Held workers post all their tasks at once: one runs per turn of the
        // event loop, so that the test can act between any two.
        tasks = std::make_shared<TaskQueue>(hold_workers ? 1 : SIZE_MAX);
        services.task_queue = tasks;
        if (hold_workers) services.run_worker = workers.runner();
        root = std::make_unique<QWidget>();
        app = std::make_unique<DiskCleanerApp>(root.get(), services);
        root->show();
    }
    ~Harness() {
        app.reset();
        root.reset();
    }

    // Presses a button as the user does, and lets the window settle. The
    // press goes to whatever is under the pointer: a button of a card that
    // lies outside the card area's view is first scrolled into it.
    static void press(QWidget* button) {
        for (QWidget* parent = button->parentWidget(); parent; parent = parent->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(parent)) {
                area->ensureWidgetVisible(button);
                QCoreApplication::processEvents();
                break;
            }
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Waits until the scan or clean in progress has completed.
    bool wait_idle() {
        return QTest::qWaitFor([this] { return app->btn_scan->isEnabled(); }, 20000);
    }

    bool scan() {
        press(app->btn_scan);
        return wait_idle();
    }

    CategoryCard& card(const std::string& key) { return *app->category_cards.find(key); }

    // Opens a card's file list (if closed) and clicks a row by position.
    void click_row(const std::string& key, int row, Qt::KeyboardModifiers modifiers = {}) {
        CategoryCard& c = card(key);
        if (c.files_frame->isHidden()) press(c.toggle_btn);
        c.tree->scrollTo(c.model->index(row, 0));
        const QRect rect = c.tree->visualRect(c.model->index(row, 2));
        QTest::mouseClick(c.tree->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    QStringList marks(const std::string& key) {
        QStringList all;
        CategoryCard& c = card(key);
        for (int row = 0; row < c.model->rowCount(); ++row) all << c.model->index(row, 0).data().toString();
        return all;
    }

    std::shared_ptr<ScriptedDialogs> dialogs;
    std::shared_ptr<std::optional<kestrune::DriveSpace>> drive;
    std::shared_ptr<TaskQueue> tasks;  // where the workers' tasks reach the window
    HeldWorkers workers;
    QStringList opened_urls;
    QStringList shown_in_folder;
    std::vector<std::string> processes = {"bash", "systemd"};  // what the window sees running
    // Called on the worker's thread after its n-th progress report (counted
    // from 1 over the harness's life). With held workers that is the test's
    // own thread, between two files or two categories.
    std::function<void(int n)> on_worker_report;
    int worker_reports = 0;
    std::unique_ptr<QWidget> root;
    std::unique_ptr<DiskCleanerApp> app;
};

// Every distinct text the progress label shows, in order, while events run.
class ProgressLabelRecorder : public QObject {
public:
    ProgressLabelRecorder(QLabel* label, TaskQueue& tasks) : label_(label), tasks_(tasks) {
        qApp->installEventFilter(this);
        texts << label_->text();
        tasks_.set_before_task([this](std::size_t) {
            record();
            if (before_task) before_task(delivered_);
            ++delivered_;
        });
    }
    ~ProgressLabelRecorder() override {
        tasks_.set_before_task({});
        qApp->removeEventFilter(this);
    }
    QStringList texts;
    // Called before each task posted by a worker runs, with the number run
    // since the recorder was made: as if the user acted between two tasks.
    std::function<void(int delivered)> before_task;

    void record() {
        if (texts.last() != label_->text()) texts << label_->text();
    }

protected:
    bool eventFilter(QObject*, QEvent*) override {
        record();
        return false;
    }

private:
    QLabel* label_;
    TaskQueue& tasks_;
    int delivered_ = 0;
};
