/*
 * Creates a new business from the name typed into the window. The name is cleaned and checked,
 * then the template database is copied to the name plus the database extension, and the connection
 * file is pointed at the copy. The program then ends, so that its next start opens the new
 * business. The setup window is asked first whether the business may change; once the connection
 * file is written it runs its load step again and is shown. Any refusal or failure shows a message
 * and leaves this window open for another try.
 */
#include "startup/frmNewBusiness.h"

#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/program.h"
#include "shared/connection.h"
#include "startup/frmCustomSetup.h"
#include "startup/setuprules.h"

#include <QDir>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;
using platform::msgBox;

frmNewBusiness::frmNewBusiness()
{
    setCaption(u"Start a New Business"_s);
    setClientSize(7665, 4935);
    setWindowOptions(NoControlBox | NotInTaskbar);
    // The four long texts wrap inside their boxes, while the file-name label and the two tip lines
    // stay on one line each.
    for (platform::Label *label : {&lblIntro1, &lblIntro2, &lblIntro3, &lblTipNote})
        label->setWordWrap(true);
    lblFileName.setFontBold(true);
    lblTipExample.setFontItalic(true);
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    cmdMainMenu.setToolTip(u"Main Menu"_s);
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
    cmdCreateNewBusiness.onClick = [this] { cmdCreateNewBusiness_Click(); };
    setDefaultButton(&cmdCreateNewBusiness);
}

void frmNewBusiness::cmdCreateNewBusiness_Click()
{
    // The typed text is kept so that it can be compared with the cleaned name below.
    const QString typed = txtNewBusinessName.text();
    const QString name = qm::cleanBusinessName(typed);
    // From here on the box shows the cleaned name, so the text the user sees is the one the checks
    // and the file name use. For example, "Acme: Garage" becomes "Acme Garage" and the user is
    // told that characters were dropped.
    txtNewBusinessName.setText(name);
    if (name != typed)
        msgBox(u"The file name you typed contained an illegal filename character and has been "
               "stripped out of the name you provided."_s,
               platform::OkOnly, QString());

    // Only the cleaned name is judged. A name typed as ":::" cleans to empty and is refused as
    // Empty here, and a lone "-" counts as Empty too.
    switch (qm::businessNameProblem(name)) {
    case qm::BusinessNameProblem::None:
        break;
    case qm::BusinessNameProblem::Empty:
        msgBox(u"You have not entered enough information to create a file.  Please enter a "
               "name of the business you want to use as a file name."_s,
               platform::IconCritical, u"Bad File Name"_s);
        return;
    case qm::BusinessNameProblem::StartsWithDot:
        msgBox(u"A business name cannot start with a dot (\".\").  Please enter a name of the "
               "business you want to use as a file name."_s,
               platform::IconCritical, u"Bad File Name"_s);
        txtNewBusinessName.setFocus();
        return;
    }

    // The existence test ignores letter case, so "acme" is refused when the folder already holds
    // the database of "Acme".
    if (qm::businessExists(name)) {
        msgBox(u"The file ''"_s + name +
                   u"'' already exists.\r\n\r\nPlease specify a different file name."_s,
               platform::IconCritical, u"Duplicate File Name Error"_s);
        txtNewBusinessName.setFocus();
        return;
    }

    // Before anything is made: when the private comments cannot be stored, no business is
    // created and the program stays in this one.
    if (!platform::form<frmCustomSetup>().businessMayChange())
        return;
    // The same name goes into the copy and into the connection file below, so the database on disk
    // and the one the next start opens agree.
    const QString fileName = name + qm::kDatabaseExtension;
    // The template is copied, not moved, so it stays for the next business. On failure nothing has
    // changed yet, and the window stays open.
    if (!platform::copyFile(qm::kTemplateDatabaseFileName, fileName)) {
        msgBox(u"The file name ''MasterQuillmere.mdb'' was not found or is currently open."
               "\r\n\r\nThis database file was included in the installation program, and is "
               "required for this function.\r\n\r\nIf you cannot find the "
               "''MasterQuillmere.mdb'' database file,  make a copy of any of your existing "
               "Quillmere database files (preferably one with very few records so you can "
               "delete them to make a fresh database) and paste it into the application "
               "path...  "_s +
                   QDir::toNativeSeparators(platform::programFolder()) +
                   u"  and re-name it to MasterQuillmere.mdb"_s,
               platform::IconExclamation, u"Required Database File is missing"_s);
        return;
    }

    if (!qm::writeConnectionFile(fileName)) {
        // The connection file is as it was; the new database stays for another try.
        msgBox(u"There was an error in saving the new connection string."_s, platform::OkOnly,
               QString());
        return;
    }
    // Reached only once the connection file names the new database. This window is hidden, and the
    // setup window runs its load step again before it is shown.
    hide();
    platform::form<frmCustomSetup>().Form_Load();

    platform::form<frmCustomSetup>().showModeless();
    // Both messages are shown before endProgram is called, while the setup window is on screen;
    // the next start connects through the connection file written above.
    msgBox(u"The Database Connection has been saved.\r\n\r\nQuillmere will now close so that "
           "you can run Quillmere under the new settings.\r\n\r\nWhen you run Quillmere again, "
           "you will be automatically connected to the the new database."_s,
           platform::IconInformation, QString());
    msgBox(u"When you run Quillmere again, you can edit your company name and address fields "
           "as you would like them to appear on your printed invoices.\r\n\r\nJust click the "
           "blue link in the upper left corner that describes your new database."_s,
           platform::IconInformation, u"New Business Created"_s);
    platform::endProgram();
}

void frmNewBusiness::cmdMainMenu_Click()
{
    // Leaving by the back button only unloads this window; no file or connection has been touched
    // by then.
    platform::unload<frmNewBusiness>();
}
