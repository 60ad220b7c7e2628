/*
 * Shows a short plain-text notice in a tooltip-styled frameless window that never takes the
 * keyboard. It appears low and centred over the active window, or over the primary screen when
 * none is active. Only one is up at a time: a new notice closes the previous one. A notice closes
 * on a click or when its timer runs out, and deletes itself as it closes. With a recorder
 * installed, the text goes to the recorder and nothing is shown.
 */
#include "platform/notice.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace platform {

namespace {

NoticeRecorder &recorder()
{
    static NoticeRecorder current;
    return current;
}

class NoticeWindow : public QLabel
{
public:
    explicit NoticeWindow(const QString &text)
        : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                              Qt::WindowDoesNotAcceptFocus)
    {
        // A tip window is never made the active one, by the window manager or by Qt: the
        // focus stays where the person is typing.
        setAttribute(Qt::WA_ShowWithoutActivating);
        // Every way a notice closes (click, timer, replacement) frees it, and the QPointer in
        // shownNotice then reads null.
        setAttribute(Qt::WA_DeleteOnClose);
        setFocusPolicy(Qt::NoFocus);
        setTextFormat(Qt::PlainText);
        setText(text);
        setWordWrap(false);
        setMargin(10);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::ToolTipBase);
        setForegroundRole(QPalette::ToolTipText);
        // The window is sized to its text here, because the placement in showNotice uses its width
        // and height.
        adjustSize();
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        close();
    }
};

QPointer<NoticeWindow> &shownNotice()
{
    static QPointer<NoticeWindow> notice;
    return notice;
}

} // namespace

void showNotice(const QString &text, int milliseconds)
{
    if (const NoticeRecorder &record = recorder()) {
        record(text);
        return;
    }
    if (shownNotice())
        shownNotice()->close();
    auto *notice =
        new NoticeWindow(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    // Centred low over the window the person works in, or over the screen.
    QRect area;
    if (const QWidget *active = QApplication::activeWindow())
        area = active->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // For an area of 0,0 800x600 and a 200x50 notice: x = 399 - 100 = 299, y = 599 - 50 - 75 =
    // 474.
    if (area.isValid())
        notice->move(area.center().x() - notice->width() / 2,
                     area.bottom() - notice->height() - area.height() / 8);
    notice->show();
    // The notice is the timer's context, so when a click or a newer notice has already deleted it,
    // the timeout does nothing.
    QTimer::singleShot(milliseconds, notice, &QWidget::close);
    shownNotice() = notice;
}

void setNoticeRecorder(NoticeRecorder recorder_)
{
    recorder() = std::move(recorder_);
}

} // namespace platform
