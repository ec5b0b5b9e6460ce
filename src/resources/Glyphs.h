#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QStringView>

// The bitmaps of the main window, the organizer and the scanner, drawn by our own code: the
// LED glyphs of the square and preset buttons ("BT" n "ON"/"OFF", 10 x 16), the panel icons
// ("RADIO", "ALARM", "SLEEP" n "ON"/"OFF", 11 x 11; "PROG" n "ON"/"OFF", 26 x 11), the seek
// arrows ("SCAN" n "L"/"R", 16 x 11) and the window and tray icon. n is a glyph set 0..7.
// Every pixel of the named bitmaps is one of the sixteen standard colours, and the panel
// icons' background is exactly black, so that ReplaceExactBlack can turn it into the panel
// colour.

/// Number of glyph and colour sets; bitmap names exist for sets 0..GlyphSetCount-1 only.
inline constexpr int GlyphSetCount = 8;

/// The four icons on the display panel.
enum class PanelIcon { Radio, Alarm, Sleep, Prog };

/// Colour number (0..15, see ColourOfIndex) of a set's lit or unlit colour: white/black,
/// silver/gray, red/maroon, yellow/olive, lime/green, aqua/teal, blue/navy, fuchsia/purple.
/// -1 for a set outside 0..7.
int GlyphSetColourIndex(int set, bool on);

/// "BT" + set + "ON" or "OFF".
QString ButtonGlyphName(int set, bool on);
/// "RADIO", "ALARM", "SLEEP" or "PROG", + set + "ON" or "OFF".
QString PanelIconName(PanelIcon icon, int set, bool on);
/// "SCAN" + set + "L" or "R".
QString ScanGlyphName(int set, bool left);

/// Every bitmap name there is, in a fixed order.
QStringList AllGlyphNames();

/// The bitmap of that name (case matters), in RGB32; a null image for a name that names no
/// bitmap (a set above 7, an unknown prefix), which the caller must check.
QImage Glyph(QStringView name);

/// The image with every pixel that is exactly black set to colour; other pixels untouched.
QImage ReplaceExactBlack(QImage image, const QColor &colour);

/// A panel icon (or seek arrow) as the panel shows it: Glyph(name) with its black background
/// turned to the panel colour. Null like Glyph for an unknown name.
QImage PanelGlyph(QStringView name, const QColor &panel);

/// The 32 x 32 picture of the window and tray icon: a speaker sounding while playing
/// (imgMuteOn), crossed out in the muted look (imgMuteOff). Transparent around the speaker.
QImage AppIconImage(bool muted);
/// The side of that picture, in pixels.
inline constexpr int AppIconSize = 32;
/// That picture at size x size pixels: below 32 the 32-pixel picture scaled down (as the tray
/// shows it), from 32 up drawn at that size. The install's icon files are made from it.
QImage AppIconImageAt(bool muted, int size);
/// The same as an icon, with 16, 22, 24 and 32 pixel sizes: the picture drawn once, the smaller
/// sizes scaled down from it.
QIcon AppIcon(bool muted);
