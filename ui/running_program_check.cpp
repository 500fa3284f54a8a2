// Before a clean: the programs whose files are about to be deleted, if they
// run. Their files are held open on Windows, and on Linux deleting them from
// under a running program can break it.
#include <QCoreApplication>
#include <QStringList>

#include "clean_plan.h"
#include "dialogs.h"
#include "disk_cleaner_app.h"

bool DiskCleanerApp::confirm_running_programs(const kestrune::CheckedSources& sources) {
    if (sources.programs.empty()) return true;
    const std::vector<std::string> running =
        kestrune::running_program_names(sources.programs, services_.running_processes());
    if (running.empty()) return true;
    QStringList names;
    for (const std::string& name : running) names << QString::fromStdString(name);
    const QString text =
        QCoreApplication::translate(
            "DiskCleanerApp",
            "以下程序正在运行: %1\n建议先关闭它们再清理，否则部分文件可能无法删除。\n仍要继续吗?")
            .arg(names.join(tr("、")));
    return dialogs_->ask_yes_no(root, tr("程序正在运行"), text);
}
