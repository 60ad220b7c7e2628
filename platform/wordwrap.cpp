/*
 * Breaks text into printable lines by first splitting on hard line breaks and then filling each
 * paragraph greedily with whole words and their trailing blanks. A word is added only while the
 * measured line stays within the width, and a line breaks inside a word only when its first word
 * alone is too wide. Widths come from one shared measure that setWordWrapMeasure replaces; while
 * it is empty, screen font metrics converted to twips are used.
 */
#include "platform/wordwrap.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace platform {

namespace {

TextWidthMeasure &measureSlot()
{
    // One function-local instance shared by all calls; an empty function means screen metrics are
    // used.
    static TextWidthMeasure measure;
    return measure;
}

double screenWidth(const QString &text, const PrinterFont &font)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96;
    // Pixels to twips, at 1440 twips per inch: at 96 dpi a 96-pixel advance gives 1440 twips.
    return QFontMetricsF(toQFont(font)).horizontalAdvance(text) * 1440 / dpi;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

void wrapParagraph(const QString &text, double width,
                   const std::function<double(const QString &)> &measure, QStringList *lines)
{
    const qsizetype length = text.size();
    // An empty paragraph still yields one line, so "a\n" gives "a" and "".
    if (length == 0) {
        lines->append(QString());
        return;
    }
    qsizetype start = 0;
    while (start < length) {
        qsizetype end = start; // the line so far: whole words with their blanks
        qsizetype next = start;
        while (next < length) {
            qsizetype wordEnd = next;
            while (wordEnd < length && !isBlank(text[wordEnd]))
                ++wordEnd;
            // Measures only up to the word's end, so trailing blanks never count against the
            // width.
            if (wordEnd > next && measure(text.mid(start, wordEnd - start)) > width)
                break;
            while (wordEnd < length && isBlank(text[wordEnd]))
                ++wordEnd;
            end = wordEnd;
            next = wordEnd;
        }
        if (end == start) {
            // Not even the first word fits: break inside it, keeping at least one character.
            end = start + 1;
            while (end < length && !isBlank(text[end]) &&
                   measure(text.mid(start, end + 1 - start)) <= width)
                ++end;
        }
        lines->append(text.mid(start, end - start));
        start = end;
    }
}

} // namespace

QStringList wrapLines(const QString &text, const PrinterFont &font, double width)
{
    const TextWidthMeasure &custom = measureSlot();
    const auto measure = [&](const QString &piece) {
        return custom ? custom(piece, font) : screenWidth(piece, font);
    };
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines;
    for (const QString &paragraph : text.split(lineBreak))
        wrapParagraph(paragraph, width, measure, &lines);
    return lines;
}

void setWordWrapMeasure(TextWidthMeasure measure)
{
    measureSlot() = std::move(measure);
}

} // namespace platform
