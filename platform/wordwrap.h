#pragma once

#include "platform/printer.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The lines a multi-line text box shows its text in, as its word wrap breaks them, for
// printing the box line by line:
//
//     const QStringList lines = platform::wrapLines(text, commentFont, widthInTwips);
//
// A hard line break (CR LF, LF or CR) ends a line. Otherwise a line breaks after the last
// blank that lets it fit the width; the blanks at the break stay at the end of their line,
// as the box keeps them, and do not count against the width. A word wider than the width
// alone breaks inside the word. An empty text is one empty line, and a text that ends in a
// line break has an empty last line. `width` is the width the text is laid out in (inside
// the box's borders and scroll bar), in twips.
QStringList wrapLines(const QString &text, const PrinterFont &font, double width);

// How wrapLines measures text, in twips. Empty: the screen's fonts, as the box draws them.
// Tests set fixed metrics here.
using TextWidthMeasure = std::function<double(const QString &text, const PrinterFont &font)>;
void setWordWrapMeasure(TextWidthMeasure measure);

} // namespace platform
