#include "startup/frmMain.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Only the program's own end (platform::endProgram) ends it, never the last window
    // closing: the splash closes before the setup or work-order window is the only one.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::form<frmMain>().showModeless();
    return app.exec();
}
