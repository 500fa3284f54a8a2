#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "disk_cleaner_app.h"
#include "open_file_limit.h"
#include "redirection_guard.h"
#include "ui_language.h"

int main(int, char* argv[]) {
    kestrune::guard_against_redirection();
    kestrune::raise_open_file_limit();
    // The program reads no command line: Qt gets the program name alone.
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    QApplication application(qt_argc, qt_argv);
    ui_language::install(ui_language::wanted_locale());
    QWidget root;
    DiskCleanerApp app(&root);
    root.show();
    const int status = QApplication::exec();
    // Closing the window ends the program at once, abandoning any running
    // worker: nothing is torn down that a worker could still post to.
    std::_Exit(status);
}
