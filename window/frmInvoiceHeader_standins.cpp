// Stand-ins for the windows of subsystems that are not built yet. Each entry names the
// window it will open; it shows a notice and changes nothing meanwhile.
#include "window/frmInvoiceHeader_standins.h"

#include "platform/messagebox.h"
#include "window/frmInvoiceHeader.h"

using namespace Qt::StringLiterals;

namespace standins {

void notAvailable(const QString &what)
{
    platform::msgBox(what + u" is not available in this version yet."_s, platform::OkOnly,
                     u"Not Available"_s);
}

} // namespace standins
