/*
 * Three widgets pick the folder to back up and show what would be copied: a combo box of
 * file-system roots, a list of the chosen folder's ancestors and subfolders, and the folder's
 * backup files. Each drive and folder entry keeps its full path as item data, and callers read
 * paths from that data, since the shown text uses native separators. FolderList changes only
 * through setPath, which refuses an unreadable folder and otherwise rebuilds every row; FileList
 * fills itself from backup::listedFiles.
 */
#include "backup/controls.h"

#include "backup/backupcopy.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace backup {

namespace {

// The user's home from the account database, not from the environment, which this program
// does not read.
QString homeFolder()
{
#ifdef Q_OS_UNIX
    // getpwuid can fail or give no home; the empty result then makes mountedDrives leave the home
    // out.
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir)
        return QDir::cleanPath(QString::fromLocal8Bit(entry->pw_dir));
    return QString();
#else
    return QDir::homePath();
#endif
}

// The "/" keeps "/home/ann" from holding "/home/anna"; the root holds every path.
bool holds(const QString &folder, const QString &path)
{
    if (folder == path || folder == QDir::rootPath())
        return true;
    return path.startsWith(folder + QLatin1Char('/'));
}

// The path sits in Qt::UserRole, so the depth takes the next role.
const int depthRole = Qt::UserRole + 1;

// Indents a folder entry, icon and name together, by its depth below the root, so that the
// list reads as the path it shows.
class FolderIndent : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int step = 10;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem indented(option);
        // Each level moves the row 10 pixels right: an entry at depth 3 starts 30 pixels in.
        indented.rect.setLeft(option.rect.left() + step * index.data(depthRole).toInt());
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width hint grows by the same shift as the drawing.
        return QStyledItemDelegate::sizeHint(option, index) +
               QSize(step * index.data(depthRole).toInt(), 0);
    }
};

} // namespace

DriveList::DriveList(QWidget *parent) : QComboBox(parent)
{
    for (const QString &path : mountedDrives())
        addDrive(path);
}

QStringList DriveList::mountedDrives()
{
    // removeDuplicates keeps the first of equal paths, so the root and home stay first even when a
    // volume is mounted at the same place.
    QStringList drives{QDir::rootPath()};
    const QString home = homeFolder();
    if (!home.isEmpty())
        drives.append(home);
    QStringList others;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Volumes that are invalid or not ready are left out of the list.
        if (volume.isValid() && volume.isReady())
            others.append(QDir::cleanPath(volume.rootPath()));
    }
    others.sort();
    drives.append(others);
    drives.removeDuplicates();
    return drives;
}

void DriveList::addDrive(const QString &path)
{
    addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), QDir::toNativeSeparators(path), path);
}

QString DriveList::drive() const
{
    return currentData().toString();
}

void DriveList::setDrive(const QString &path)
{
    // Cleaned and absolute, to compare with the cleaned paths the entries hold.
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    int best = -1;
    qsizetype bestLength = -1;
    for (int row = 0; row < count(); ++row) {
        const QString folder = itemData(row).toString();
        // The longest holding folder wins: for "/home/ann/shop" with entries "/" and "/home/ann",
        // "/home/ann" (9 characters) beats "/" (1).
        if (holds(folder, clean) && folder.size() > bestLength) {
            best = row;
            bestLength = folder.size();
        }
    }
    // The path's own file system, added only when it lies deeper than the best entry and is not
    // listed yet, as for a volume mounted after the list was built.
    const QString root = QDir::cleanPath(QStorageInfo(clean).rootPath());
    if (!root.isEmpty() && root.size() > bestLength && findData(root) < 0) {
        addDrive(root);
        best = count() - 1;
    }
    // With no holding entry and no root found, the current entry stays as it was.
    if (best >= 0)
        setCurrentIndex(best);
}

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new FolderIndent(this));
    // The style's open and closed folder icons come in different sizes; one size keeps the
    // rows even.
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize);
    setIconSize(QSize(icon, icon));
    // A folder that cannot be read any more leaves the list as it is and emits nothing.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (setPath(item->data(Qt::UserRole).toString()))
            emit changed();
    });
}

bool FolderList::setPath(const QString &path)
{
    const QFileInfo info(path);
    // On failure m_path and the rows are untouched.
    if (!info.isDir() || !QDir(path).isReadable())
        return false;
    m_path = QDir::cleanPath(info.absoluteFilePath());
    refill();
    return true;
}

void FolderList::refill()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    const auto add = [this](const QIcon &icon, int depth, const QString &text,
                            const QString &folder) {
        auto *item = new QListWidgetItem(icon, text, this);
        item->setData(Qt::UserRole, folder);
        item->setData(depthRole, depth);
        return item;
    };

    QStringList chain;
    // Climbs until the root or a failed cdUp, prepending, so "/home/ann" gives "/", "/home",
    // "/home/ann" at depths 0, 1 and 2.
    for (QDir dir(m_path);;) {
        chain.prepend(dir.absolutePath());
        if (dir.isRoot() || !dir.cdUp())
            break;
    }
    int depth = 0;
    QListWidgetItem *current = nullptr;
    for (const QString &folder : chain) {
        // A root has no file name, so it shows its path.
        const QString name =
            QDir(folder).isRoot() ? QDir::toNativeSeparators(folder) : QFileInfo(folder).fileName();
        current = add(open, depth++, name, folder);
    }
    const QDir dir(m_path);
    for (const QString &name :
         dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        add(closed, depth, name, dir.filePath(name));
    // The chosen folder's row, the chain's last entry; the chain always holds at least the folder
    // itself.
    setCurrentItem(current);
}

FileList::FileList(QWidget *parent) : QListWidget(parent) {}

void FileList::setPath(const QString &path)
{
    // The path is taken as given; the rows are replaced whole.
    m_path = path;
    clear();
    addItems(listedFiles(path));
}

QStringList FileList::names() const
{
    QStringList names;
    // Names in row order, the sorted order listedFiles gave.
    for (int row = 0; row < count(); ++row)
        names.append(item(row)->text());
    return names;
}

} // namespace backup
