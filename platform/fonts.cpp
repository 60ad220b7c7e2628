#include "platform/fonts.h"

#include <QApplication>

namespace platform {

namespace {

const struct
{
    const char *name;
    const char *family;
} faces[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Microsoft Sans Serif", "Liberation Sans"},
    {"Tahoma", "Liberation Sans"},
    {"Small Fonts", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

} // namespace

QString installedFontFamily(const QString &name)
{
    const QString trimmed = name.trimmed();
    for (const auto &face : faces) {
        if (trimmed.compare(QLatin1String(face.name), Qt::CaseInsensitive) == 0)
            return QLatin1String(face.family);
    }
    return trimmed;
}

QFont defaultFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

void useDesignFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // A face that is not installed falls to its substitute; the desktop's own fallback
    // (often a wider face) never gets a say.
    for (const auto &face : faces)
        QFont::insertSubstitution(QLatin1String(face.name), QLatin1String(face.family));
    QApplication::setFont(defaultFont());
}

} // namespace platform
