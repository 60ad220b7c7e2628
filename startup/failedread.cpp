#include "startup/failedread.h"

#include "documents/documentmessages.h"
#include "platform/messagebox.h"
#include "platform/recordset.h"
#include "platform/sqlite.h"
#include "startup/frmCustomSetup.h"

namespace qm {

FailedRead answerFailedRead(ConnectionFault fault, const QString &busyText)
{
    frmCustomSetup &setup = platform::form<frmCustomSetup>();
    if (platform::lastFailureWasBusy()) {
        if (!platform::lockToldByOperation() && !platform::sqlite::busyWaitsGivenUp()) {
            const MessageText message = databaseReadErrorMessage(setup.txtMyConnection.text());
            platform::msgBox(busyText.isEmpty() ? message.text : busyText, platform::IconCritical,
                             message.title);
            // The box let the lock's wait start over; the rest of the operation would only
            // make the person wait, and be told, again.
            platform::sqlite::giveUpBusyWaits();
        }
        return FailedRead::Busy;
    }
    if (fault == ConnectionFault::SayAndShowSetupWindow) {
        const MessageText message = databaseReadErrorMessage(setup.txtMyConnection.text());
        platform::msgBox(message.text, platform::IconCritical, message.title);
    }
    if (fault != ConnectionFault::ShowNothing)
        setup.showModeless();
    return FailedRead::CannotConnect;
}

} // namespace qm
