#include "startup/frmMain.h"

#include "documents/documentstore.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "shared/connection.h"
#include "startup/businessdatabase.h"
#include "startup/frmCustomSetup.h"
#include "window/frmInvoiceHeader.h"

#include <QApplication>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;
using platform::msgBox;

namespace {

const QString kEstablish = u"\r\n\r\nPlease establish a database connection on the next window."_s;

void showSetupWindow()
{
    platform::form<frmCustomSetup>().showModeless();
}

} // namespace

frmMain::frmMain()
{
    setClientSize(10230, 5535);
    setWindowOptions(Borderless | NotInTaskbar);
    centreOnScreen();
    setBackColour(platform::rgb(128, 64, 64));
    for (platform::Label *label : {&lblProgram, &lblLoading}) {
        label->setForeColour(platform::colours::WindowBackground);
        label->setAlignment(Qt::AlignCenter);
    }
    lblProgram.setFont(u"Arial"_s, 15.75, platform::Control::Bold);
    lblLoading.setFont(u"Arial"_s, 9.75, platform::Control::Bold);
    Picture1.setBackColour(platform::colours::HighlightText);
    Image1.setStretch(true);
    Image1.setPicture(platform::standardPicture(QStyle::SP_ComputerIcon).pixmap(256, 256));
    Timer1.onTimer = [this] { Timer1_Timer(); };
}

void frmMain::Form_Load()
{
    Picture1.setBorder(false);
}

void frmMain::Timer1_Timer()
{
    // The step's messages keep the event loop running, so the timer could tick again
    // while the first one is open: the step must start only once.
    if (started_)
        return;
    started_ = true;
    Timer1.setEnabled(false);
    startUp();
    platform::unload<frmMain>();
}

void frmMain::startUp()
{
    if (!platform::fileExists(qm::kConnectionFileName)) {
        msgBox(u"The database connection file ''ConnectionString.txt'' could not be found."_s +
                   kEstablish,
               platform::IconCritical, u"No Database Connection File Found"_s);
        showSetupWindow();
        return;
    }

    QString line;
    if (qm::readConnectionFile(&line) != qm::ConnectionFileRead::Read) {
        msgBox(u"A database connection could not be established."_s + kEstablish,
               platform::IconCritical, u"No Database Connection Found"_s);
        showSetupWindow();
        return;
    }
    const QString name = qm::databaseNameOf(line);
    if (!qm::databaseExists(name)) {
        msgBox(u"The database name ''"_s + name + u"'' could not be found."_s + kEstablish,
               platform::IconCritical, u"No Database Connection File Found"_s);
        showSetupWindow();
        return;
    }

    // A database another program is writing to, or one that is not a whole business
    // database, would fail later in ways that name neither: say which it is now.
    const qm::DatabaseCheck check =
        qm::checkBusinessDatabase(line, platform::Connection::busyTimeout());
    if (check.outcome != qm::DatabaseCheck::Usable) {
        if (check.outcome == qm::DatabaseCheck::Locked) {
            msgBox(u"The database ''"_s + name +
                       u"'' is locked by another program that is writing to it.\r\n\r\n"
                       "Please start Quillmere again when that program has finished, or "
                       "establish another database connection on the next window."_s,
                   platform::IconCritical, u"Database Locked"_s);
            // Each of the setup window's reads would wait out the lock again.
            frmCustomSetup::refuseLockedConnection(line);
        } else if (check.outcome == qm::DatabaseCheck::Incomplete)
            msgBox(u"The database ''"_s + name + u"'' is not a complete Quillmere database: "_s +
                       (check.column.isEmpty()
                            ? u"it has no table ''"_s + check.table + u"''."_s
                            : u"its table ''"_s + check.table + u"'' has no column ''"_s +
                                  check.column + u"''."_s) +
                       kEstablish,
                   platform::IconCritical, u"Database Incomplete"_s);
        else
            msgBox(u"A database connection could not be established."_s + kEstablish,
                   platform::IconCritical, u"No Database Connection Found"_s);
        showSetupWindow();
        return;
    }

    // Loading the setup window reads the line into txtMyConnection, whose change brings up
    // the cleared work-order window; it then reads the setup record and the counters.
    frmCustomSetup &setup = platform::form<frmCustomSetup>();
    setup.txtMyConnection.setText(line);
    frmInvoiceHeader &main = platform::form<frmInvoiceHeader>();
    main.showModeless();
    main.lblCurrentDatabase.setCaption(name);
    // A business without documents yet starts on the empty window, ready for its first
    // customer or work order: there is no newest document, and asking the loader for the
    // number 0 would only report it missing and leave the search dialog open.
    const qm::EndNumber newest = qm::lastInvoiceNumber(setup.txtMyConnection.text());
    if (newest.ok && !newest.number)
        return;
    main.cmdLastInvoice_Click();
}
