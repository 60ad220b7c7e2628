#pragma once

// The faces the windows and printouts name are those of the desktop they were designed on
// ("MS Sans Serif", "Arial", "Times New Roman" ...). Each stands for an installed face of the
// same metrics (the Liberation faces), on screen and on the printer alike, so that a text is
// as wide as the layout was made for.

#include <QFont>
#include <QString>

namespace platform {

// The installed family that stands in for a face name: Arial and the dialog faces ("MS Sans
// Serif", "Microsoft Sans Serif", "Tahoma", "Small Fonts") are Liberation Sans, Times New
// Roman is Liberation Serif, Courier New is Liberation Mono; other names pass unchanged.
QString installedFontFamily(const QString &name);

// The font of a control that sets none: MS Sans Serif 8.25.
QFont defaultFont();

// Makes every font that names a designed face show in its installed face, and the default
// font the application's; the first window does it, later calls do nothing.
void useDesignFonts();

} // namespace platform
