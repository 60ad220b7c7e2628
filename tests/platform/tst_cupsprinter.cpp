// The system printer on a CUPS server of the test's own: a queue that takes jobs prints
// without a word, and one that refuses them gives one "Print Error" naming the printer.
#include "platform/printer.h"
#include "tests/support/recordednotices.h"
#include "tests/support/scriptedmessagebox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

const QString queue = QStringLiteral("QuillmereTest");

// A cupsd run in the foreground from a temporary folder, listening only on a socket there,
// with one queue that prints to /dev/null and is the default destination. libcups reads
// CUPS_SERVER once, so the process points it at the socket before anything asks CUPS.
class PrivateCupsServer
{
public:
    PrivateCupsServer() : m_folder(QDir::tempPath() + QStringLiteral("/cups-XXXXXX")) {}
    ~PrivateCupsServer() { stop(); }

    QString socketPath() const { return m_folder.filePath(QStringLiteral("cups.sock")); }

    // Starts the server and makes the queue; false, with the reason, where CUPS cannot run.
    bool start(QString *why)
    {
        if (!m_folder.isValid()) {
            *why = QStringLiteral("no temporary folder");
            return false;
        }
        for (const QString name : {"cupsd", "lpadmin", "cupsaccept", "cupsreject", "lpstat"}) {
            if (program(name).isEmpty()) {
                *why = name + QStringLiteral(" is not installed (packages cups-daemon and "
                                             "cups-client)");
                return false;
            }
        }
        if (!writeConfiguration()) {
            *why = QStringLiteral("the configuration cannot be written");
            return false;
        }
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.setStandardOutputFile(path("log/output"));
        // The server ends with the test, even when the test does not end well.
        m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_cupsd.start(program(QStringLiteral("cupsd")),
                      {QStringLiteral("-f"), QStringLiteral("-c"), path("cupsd.conf"),
                       QStringLiteral("-s"), path("cups-files.conf")});
        if (!m_cupsd.waitForStarted(5000)) {
            *why = QStringLiteral("cupsd does not start: ") + m_cupsd.errorString();
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        while (!listening()) {
            // A server that ends, or does not listen within ten seconds, will not serve.
            if (m_cupsd.waitForFinished(20) || waited.elapsed() > 10000) {
                *why = QStringLiteral("cupsd did not come up: ") + log();
                stop();
                return false;
            }
        }
        if (!run(QStringLiteral("lpadmin"),
                 {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                  QStringLiteral("file:/dev/null")}) ||
            !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue})) {
            *why = QStringLiteral("the queue cannot be made: ") + m_output + log();
            stop();
            return false;
        }
        return true;
    }

    void stop()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }

    // Runs a CUPS command against this server; its output is kept for output().
    bool run(const QString &name, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program(name), arguments);
        const bool finished = process.waitForFinished(10000);
        m_output = QString::fromLocal8Bit(process.readAll());
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    const QString &output() const { return m_output; }

    // The jobs the queue was given, finished or not.
    int jobCount()
    {
        if (!run(QStringLiteral("lpstat"),
                 {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue}))
            return -1;
        return int(m_output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    }

private:
    static QString program(const QString &name)
    {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty() ? QStandardPaths::findExecutable(
                                     name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                               : found;
    }

    QString path(const char *name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    bool writeConfiguration() const
    {
        for (const char *sub : {"root", "spool", "tmp", "cache", "state", "log"}) {
            if (!QDir().mkpath(path(sub)))
                return false;
        }
        // Everything the server keeps stays in the folder; no system printcap is written.
        const QString files = QStringLiteral("ServerRoot %1/root\n"
                                             "RequestRoot %1/spool\n"
                                             "TempDir %1/tmp\n"
                                             "CacheDir %1/cache\n"
                                             "StateDir %1/state\n"
                                             "ErrorLog %1/log/error_log\n"
                                             "AccessLog %1/log/access_log\n"
                                             "PageLog %1/log/page_log\n"
                                             "Printcap %1/printcap\n"
                                             "FileDevice Yes\n")
                                  .arg(m_folder.path());
        // No network, no authentication: the socket is the test's alone.
        const QString server = QStringLiteral("Listen %1\n"
                                              "Browsing No\n"
                                              "WebInterface No\n"
                                              "LogLevel warn\n"
                                              "DefaultAuthType None\n"
                                              "<Location />\n"
                                              "  Order allow,deny\n"
                                              "  Allow all\n"
                                              "</Location>\n"
                                              "<Policy default>\n"
                                              "  <Limit All>\n"
                                              "    Order deny,allow\n"
                                              "  </Limit>\n"
                                              "</Policy>\n")
                                   .arg(socketPath());
        return write(path("cups-files.conf"), files) && write(path("cupsd.conf"), server);
    }

    static bool write(const QString &file, const QString &text)
    {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(text.toUtf8()) == text.toUtf8().size();
    }

    // The server takes connections on its socket.
    bool listening() const
    {
        const QByteArray name = QFile::encodeName(socketPath());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (name.size() >= qsizetype(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), name.size());
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket < 0)
            return false;
        const bool connected =
            ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::close(socket);
        return connected;
    }

    // What the server said of its trouble, for the reason of a skip.
    QString log() const
    {
        QString said;
        for (const char *name : {"log/output", "log/error_log"}) {
            QFile file(path(name));
            if (file.open(QIODevice::ReadOnly))
                said += QString::fromLocal8Bit(file.readAll().right(1000));
        }
        return said;
    }

    QTemporaryDir m_folder;
    QProcess m_cupsd;
    QString m_output;
};

PrivateCupsServer *server = nullptr;

} // namespace

class CupsPrinterTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString why;
        if (!server->start(&why))
            QSKIP(qPrintable(QStringLiteral("CUPS cannot run here: ") + why));
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), queue);
    }
    void cleanupTestCase()
    {
        platform::printer().setBackEnd(nullptr);
        server->stop();
    }

    // Qt hands a job to CUPS and ends "well" whatever CUPS answers: the printer asks CUPS.
    void printerThatRefusesJobsIsToldOnce_data()
    {
        QTest::addColumn<bool>("accepting");
        QTest::newRow("queue takes jobs") << true;
        QTest::newRow("queue refuses jobs") << false;
    }
    void printerThatRefusesJobsIsToldOnce()
    {
        QFETCH(bool, accepting);
        QVERIFY2(
            server->run(accepting ? QStringLiteral("cupsaccept") : QStringLiteral("cupsreject"),
                        {queue}),
            qPrintable(server->output()));
        const int jobsBefore = server->jobCount();
        QVERIFY(jobsBefore >= 0);

        platform::Printer &printer = platform::printer();
        printer.restoreStartState();
        // A fresh system back end finds the queue as the default printer.
        printer.setBackEnd(std::make_unique<platform::QtPrinterBackEnd>());
        auto *backEnd = dynamic_cast<platform::QtPrinterBackEnd *>(&printer.backEnd());
        QVERIFY(backEnd && !backEnd->writesPdf());

        RecordedNotices notices;
        ScriptedMessageBox boxes;
        if (!accepting)
            boxes.expect(
                QStringLiteral("The printout could not be printed.\r\n\r\nThe printer \"%1\" "
                               "did not accept the printout.")
                    .arg(queue));
        for (int copy = 1; copy <= 2; ++copy) {
            printer.setCurrentX(1440);
            printer.setCurrentY(1440);
            QVERIFY(printer.print(QStringLiteral("Copy %1").arg(copy)));
            QCOMPARE(printer.endDocument(), accepting);
        }
        QCoreApplication::processEvents();
        QVERIFY2(boxes.allShown(), qPrintable(boxes.problems()));
        QCOMPARE(boxes.shown().size(), accepting ? 0 : 1);
        if (!accepting) {
            QCOMPARE(boxes.shown().first().title, QStringLiteral("Print Error"));
            QCOMPARE(boxes.shown().first().icon, int(platform::IconCritical));
        }
        QVERIFY(notices.texts().isEmpty());
        QCOMPARE(server->jobCount() - jobsBefore, accepting ? 2 : 0);
        printer.setBackEnd(nullptr);
    }
};

int main(int argc, char **argv)
{
    PrivateCupsServer cups;
    server = &cups;
    qputenv("CUPS_SERVER", QFile::encodeName(cups.socketPath()));
    // The queue is the default destination whatever the user's own CUPS settings name.
    qputenv("LPDEST", queue.toLocal8Bit());
    QApplication app(argc, argv);
    CupsPrinterTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cupsprinter.moc"
