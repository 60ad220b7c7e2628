#pragma once

// Colours as the windows give them: one number with red in the low byte, then green, then
// blue (0x0000C0 is dark red, 0x00FFFF yellow, 0x008000 green, 0xFF0000 blue). A number with
// the top bit set names a system colour instead (0x8000000F button face, 0x80000005 window
// background, 0x80000012 button text); it follows the desktop's palette.
//
//     label.setForeColour(platform::rgb(192, 0, 0));
//     box.setBackColour(platform::colours::ButtonFace);
//     QColor c = platform::toQColor(0x00FFFF); // yellow

#include <QColor>

#include <cstdint>

namespace platform {

using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue)
{
    return Colour(red & 0xFF) | Colour(green & 0xFF) << 8 | Colour(blue & 0xFF) << 16;
}

namespace colours {
constexpr Colour Black = 0x000000;
constexpr Colour White = 0xFFFFFF;
constexpr Colour Red = 0x0000FF;
constexpr Colour DarkRed = 0x0000C0;
constexpr Colour Green = 0x008000;
constexpr Colour Yellow = 0x00FFFF;
constexpr Colour Blue = 0xFF0000;
constexpr Colour Grey = 0x808080;

constexpr Colour ScrollBars = 0x80000000;
constexpr Colour Desktop = 0x80000001;
constexpr Colour ActiveTitleBar = 0x80000002;
constexpr Colour InactiveTitleBar = 0x80000003;
constexpr Colour MenuBar = 0x80000004;
constexpr Colour WindowBackground = 0x80000005;
constexpr Colour WindowFrame = 0x80000006;
constexpr Colour MenuText = 0x80000007;
constexpr Colour WindowText = 0x80000008;
constexpr Colour TitleBarText = 0x80000009;
constexpr Colour ActiveBorder = 0x8000000A;
constexpr Colour InactiveBorder = 0x8000000B;
constexpr Colour ApplicationWorkspace = 0x8000000C;
constexpr Colour Highlight = 0x8000000D;
constexpr Colour HighlightText = 0x8000000E;
constexpr Colour ButtonFace = 0x8000000F;
constexpr Colour ButtonShadow = 0x80000010;
constexpr Colour GrayText = 0x80000011;
constexpr Colour ButtonText = 0x80000012;
constexpr Colour InactiveTitleBarText = 0x80000013;
constexpr Colour ButtonHighlight = 0x80000014;
constexpr Colour ButtonDarkShadow = 0x80000015;
constexpr Colour ButtonLight = 0x80000016;
constexpr Colour InfoText = 0x80000017;
constexpr Colour InfoBackground = 0x80000018;
} // namespace colours

constexpr bool isSystemColour(Colour colour)
{
    return (colour & 0x80000000u) != 0;
}

// The colour to paint with; a system colour is looked up in the application's palette.
QColor toQColor(Colour colour);

} // namespace platform
