/*
 * Builds the new-work-order log window and prints its contents. The constructor styles the
 * controls and wires the print and return buttons. The print handler gathers every list line in
 * order and passes them to the plain list printout under a title that gives the count and the
 * time.
 */
#include "maintenance/diaNewWorkOrderList.h"

#include "maintenance/plainlist.h"
#include "platform/clock.h"

#include <QStyle>

using namespace Qt::StringLiterals;

diaNewWorkOrderList::diaNewWorkOrderList()
{
    setCaption(u"New Work Orders Created"_s);
    setClientSize(11400, 7965);
    setWindowOptions(NoControlBox);
    lblTitle.setFont(u"Arial"_s, 21.75, platform::Control::Italic);
    lblPrintList.setFontBold(true);
    lblPrintList.setAlignment(Qt::AlignCenter);
    lstNewWorkOrders.setFont(u"MS Sans Serif"_s, 8.25, platform::Control::Bold);
    OKButton.setToolTip(u"Print"_s);
    OKButton.setPicture(platform::standardPicture(QStyle::SP_FileIcon));
    cmdMainMenu.setPicture(platform::standardPicture(QStyle::SP_ArrowBack));
    OKButton.onClick = [this] { OKButton_Click(); };
    cmdMainMenu.onClick = [this] { cmdMainMenu_Click(); };
    setWayOut(&cmdMainMenu);
}

void diaNewWorkOrderList::Form_Load()
{
    setTop(0);
}

void diaNewWorkOrderList::OKButton_Click()
{
    QStringList lines;
    for (int row = 0; row < lstNewWorkOrders.listCount(); ++row)
        lines << lstNewWorkOrders.list(row);
    // The title's count is the number of lines gathered, so a log of 3 lines prints as "3 New Work
    // Orders (created …)" followed by the date and time of the press.
    qm::printPlainList(CommonDialog1, qm::newWorkOrdersTitle(int(lines.size()), platform::now()),
                       lines, platform::today());
}

void diaNewWorkOrderList::cmdMainMenu_Click()
{
    // The window is unloaded rather than hidden, so the next batch starts a fresh log.
    unload();
}
