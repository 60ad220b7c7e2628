// Every caption of the backup window reads whole in the font its control uses.
#include "backup/frmsatchelry.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// What of a text, laid out in a room as the widget draws it, does not show: a line wider
// than the room, or more lines than its height holds (the last line's descenders may touch
// the bottom edge). Empty when the whole text shows.
QString cut(const QFont &font, const QRect &room, int flags, const QString &text)
{
    const QFontMetrics metrics(font);
    const QSize needed =
        metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, text).size();
    const bool manyLines = needed.height() > metrics.height() * 3 / 2;
    if (needed.width() <= room.width() &&
        (!manyLines || needed.height() - metrics.descent() <= room.height()))
        return QString();
    return QStringLiteral("\"%1\" needs %2 x %3 pixels, has %4 x %5")
        .arg(text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

QString cutLabel(const QLabel *label)
{
    QRect room = label->contentsRect();
    if (label->frameWidth() > 0) {
        // QLabel keeps half an "x" between a border and the text.
        const int indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        if (label->alignment() & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (label->alignment() & Qt::AlignRight)
            room.setRight(room.right() - indent);
    }
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return cut(label->font(), room, flags, label->text());
}

QString cutButton(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return cut(button->font(), room, Qt::AlignCenter | Qt::TextShowMnemonic, button->text());
}

} // namespace

class tst_captionfit : public QObject
{
    Q_OBJECT

private slots:
    void everyCaptionShowsWhole()
    {
        QTemporaryDir folder;
        frmSatchelry window(folder.path());
        window.setClock([] { return QDate(2026, 12, 12); });
        window.Form_Load();
        window.show();
        QStringList faults;
        for (const QWidget *control : window.findChildren<QWidget *>()) {
            if (!control->isVisibleTo(&window))
                continue;
            // The faces the window names must be installed ones, or nothing here is measured
            // in the font the window shows.
            if (!QFontInfo(control->font()).family().startsWith(QLatin1String("Liberation")))
                faults << QStringLiteral("a %1 shows in %2")
                              .arg(QLatin1String(control->metaObject()->className()),
                                   QFontInfo(control->font()).family());
            QString fault;
            if (const auto *label = qobject_cast<const QLabel *>(control))
                fault = cutLabel(label);
            else if (const auto *button = qobject_cast<const QPushButton *>(control))
                fault = cutButton(button);
            if (!fault.isEmpty())
                faults << fault;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(tst_captionfit)
#include "tst_captionfit.moc"
