#include "backup/frmsatchelry.h"

#include <QApplication>

#include <csignal>

int main(int argc, char **argv)
{
    // The program reads no command line: Qt is handed the program's name alone, so no
    // option (a style, a platform, a display) changes what it does.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    // A write past a file-size limit then fails as on a full disk, which every writer
    // reports, instead of ending the program in the middle of it.
    std::signal(SIGXFSZ, SIG_IGN);
    frmSatchelry window(QCoreApplication::applicationDirPath());
    window.Form_Load();
    window.show();
    // With no window manager nobody gives a new window the keyboard: the window asks for it,
    // and X gives it as soon as the window is shown.
    window.activateWindow();
    return app.exec();
}
