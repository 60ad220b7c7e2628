/*
 * Turns a program colour number into a QColor. A plain colour is taken apart by its bytes; a
 * system colour takes the matching role of the application palette, which is read afresh at each
 * call.
 */
#include "platform/colors.h"

#include <QApplication>
#include <QPalette>

namespace platform {

QColor toQColor(Colour colour)
{
    // Red is the low byte, green the next and blue the third, and the top byte is dropped:
    // 0x1E140A gives red 10, green 20, blue 30.
    if (!isSystemColour(colour))
        return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));

    const QPalette palette = QApplication::palette();
    // Several system colours share one palette role. Any system number not listed, such as one
    // past InfoBackground, falls to the button colour like ButtonFace.
    switch (colour) {
    case colours::WindowBackground:
        return palette.color(QPalette::Base);
    case colours::WindowText:
    case colours::MenuText:
    case colours::TitleBarText:
    case colours::InactiveTitleBarText:
        return palette.color(QPalette::WindowText);
    case colours::ButtonText:
        return palette.color(QPalette::ButtonText);
    case colours::Highlight:
    case colours::ActiveTitleBar:
        return palette.color(QPalette::Highlight);
    case colours::HighlightText:
        return palette.color(QPalette::HighlightedText);
    case colours::GrayText:
        return palette.color(QPalette::Disabled, QPalette::Text);
    case colours::ButtonShadow:
        return palette.color(QPalette::Mid);
    case colours::ButtonDarkShadow:
    case colours::WindowFrame:
        return palette.color(QPalette::Shadow);
    case colours::ButtonHighlight:
        return palette.color(QPalette::Light);
    case colours::ButtonLight:
        return palette.color(QPalette::Midlight);
    case colours::InfoText:
        return palette.color(QPalette::ToolTipText);
    case colours::InfoBackground:
        return palette.color(QPalette::ToolTipBase);
    case colours::InactiveTitleBar:
    case colours::ActiveBorder:
    case colours::InactiveBorder:
    case colours::ApplicationWorkspace:
    case colours::Desktop:
        return palette.color(QPalette::Dark);
    case colours::ScrollBars:
    case colours::MenuBar:
    case colours::ButtonFace:
    default:
        return palette.color(QPalette::Button);
    }
}

} // namespace platform
