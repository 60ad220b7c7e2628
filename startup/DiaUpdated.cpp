#include "startup/DiaUpdated.h"

#include <QApplication>
#include <QStyle>

DiaUpdated::DiaUpdated()
{
    setCaption(QString());
    setClientSize(3405, 2085);
    // The flash never takes the focus from the window the user is typing in.
    setWindowOptions(NoControlBox | NotInTaskbar | NeverActive);
    moveTo(1215, 1740);
    lblUpdated.setFont(QStringLiteral("Times New Roman"), 36, platform::Control::Bold);
    lblUpdated.setAlignment(Qt::AlignCenter);
    Image1.setStretch(true);
    Image1.setPicture(platform::standardPicture(QStyle::SP_DialogApplyButton).pixmap(64, 64));
    Timer1.onTimer = [this] { Timer1_Timer(); };
}

void DiaUpdated::flash()
{
    platform::form<DiaUpdated>().showModeless();
}

void DiaUpdated::Timer1_Timer()
{
    platform::unload<DiaUpdated>();
}
