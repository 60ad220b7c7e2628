#include "backup/frmsatchelry.h"

#include <QApplication>
#include <QFont>

namespace {

// The faces the window names are those of the desktop it was designed on; each shows in the
// installed face of the same metrics, and a control that names none takes the design's
// MS Sans Serif 8.25, so that the twips layout fits.
void useDesignFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const char *const faces[][2] = {{"MS Sans Serif", "Liberation Sans"},
                                    {"Arial", "Liberation Sans"}};
    for (const auto &face : faces)
        QFont::insertSubstitution(QLatin1String(face[0]), QLatin1String(face[1]));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    QApplication::setFont(font);
}

// The window is laid out in twips; at the usual 96 dots an inch a pixel is 15 twips.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

// Plain text, so that a file name is never read as markup; LF line breaks, as a CR would show
// as a stray glyph; and a lone blank for an empty title, which Qt would fill with the
// program's name.
void frmSatchelry::showMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, title.isEmpty() ? QStringLiteral(" ") : title, lines, QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // With no window manager nobody hands the keyboard back when the box goes: the window
    // takes it itself, and the control that had the focus has it again.
    if (isVisible())
        activateWindow();
}

frmSatchelry::frmSatchelry(const QString &programFolder, QWidget *parent)
    : QWidget(parent), m_programFolder(programFolder),
      m_messageBox([this](QMessageBox::Icon icon, const QString &title, const QString &text) {
          showMessageBox(icon, title, text);
      }),
      m_clock(&QDate::currentDate), m_copier(backup::copyFileReplacing)
{
    useDesignFonts();
    setWindowTitle(QStringLiteral("Satchelry"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // 7140 x 5865 twips outside, less the frame and the caption.
    setFixedSize(7020 / 15, 5400 / 15);

    Label1 = new QLabel(QStringLiteral("Backup the Application Files"), this);
    Label1->setGeometry(twips(180, 60, 6255, 495));
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(21.75);
    title.setBold(true);
    title.setItalic(true);
    Label1->setFont(title);

    lblhelp = new QLabel(this);
    lblhelp->setGeometry(twips(240, 780, 6615, 1575));
    lblhelp->setFrameShape(QFrame::Box);
    lblhelp->setWordWrap(true);
    lblhelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Drive1 = new backup::DriveList(this);
    Drive1->setGeometry(twips(300, 2640, 2235, 315));

    cmdCopy = new QPushButton(QStringLiteral("Copy"), this);
    cmdCopy->setGeometry(twips(5520, 2700, 915, 375));

    Label2 = new QLabel(QStringLiteral("File List"), this);
    Label2->move(3780 / 15, 2880 / 15);
    QFont small(QStringLiteral("MS Sans Serif"));
    small.setPointSizeF(8.25);
    small.setBold(true);
    Label2->setFont(small);
    Label2->adjustSize();

    Dir1 = new backup::FolderList(this);
    Dir1->setGeometry(twips(300, 3120, 3255, 2115));

    File1 = new backup::FileList(this);
    File1->setGeometry(twips(3780, 3120, 3135, 2235));

    cmdShowHelp = new QPushButton(QStringLiteral("ShowHelp"), this);
    cmdShowHelp->hide();

    connect(cmdCopy, &QPushButton::clicked, this, &frmSatchelry::cmdCopy_Click);
    connect(cmdShowHelp, &QPushButton::clicked, this, &frmSatchelry::cmdShowHelp_Click);
    connect(Dir1, &backup::FolderList::changed, this, &frmSatchelry::Dir1_Change);
    // Only a drive the user picks moves the folder list; Form_Load sets both itself. Picking
    // the drive already chosen is no change and leaves the folder where it is.
    connect(Drive1, &QComboBox::activated, this, [this] {
        if (Drive1->drive() == m_chosenDrive)
            return;
        m_chosenDrive = Drive1->drive();
        Drive1_Change();
    });
}

void frmSatchelry::Form_Load()
{
    Drive1->setDrive(m_programFolder);
    m_chosenDrive = Drive1->drive();
    Dir1->setPath(m_programFolder);
    File1->setPath(Dir1->path());
    cmdShowHelp_Click();
}

void frmSatchelry::cmdShowHelp_Click()
{
    lblhelp->setText(backup::helpText(Dir1->path(), m_clock()));
}

void frmSatchelry::Dir1_Change()
{
    File1->setPath(Dir1->path());
    cmdShowHelp_Click();
}

void frmSatchelry::Drive1_Change()
{
    if (Dir1->setPath(Drive1->drive())) {
        Dir1_Change();
        return;
    }
    // The drive list keeps the chosen drive; the other lists keep the folder they show.
    m_messageBox(QMessageBox::Warning, QStringLiteral("Drive not ready"),
                 QStringLiteral("Cannot read the selected drive."));
}

void frmSatchelry::cmdCopy_Click()
{
    const QStringList names = File1->names();
    if (names.isEmpty()) {
        m_messageBox(QMessageBox::Warning, QStringLiteral("No Files to Copy"),
                     QStringLiteral("There are no files in the list to copy."));
        return;
    }
    // Each file is selected in the list while it is copied, as the user watches.
    int row = 0;
    const auto copyShowingProgress = [this, &row](const QString &source, const QString &destination,
                                                  QString *error) {
        File1->setCurrentRow(row++);
        return m_copier(source, destination, error);
    };
    const backup::BackupResult result =
        backup::backUpFiles(Dir1->path(), names, m_clock(), copyShowingProgress);
    const backup::Message message = backup::completionMessage(result);
    m_messageBox(message.icon, message.title, message.text);
}
