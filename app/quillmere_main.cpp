#include "startup/frmMain.h"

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
    // Only the program's own end (platform::endProgram) ends it, never the last window
    // closing: the splash closes before the setup or work-order window is the only one.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::form<frmMain>().showModeless();
    return app.exec();
}
