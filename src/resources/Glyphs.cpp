/*
 * Builds the panel's images by name. A name such as BT3ON or SCAN2L is parsed into a kind, a
 * colour set and a lit or pointing flag. Its character mask is then turned pixel by pixel into an
 * RGB32 image coloured from the PanelColours palette. The name builders spell names in the form
 * ParseName reads, and PanelGlyph swaps exact black for the panel colour. The application icon is
 * drawn with QPainter in a 32-unit space and scaled down for small sizes.
 */
#include "resources/Glyphs.h"

#include "resources/PanelColours.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <optional>

namespace {

// Masks, one string per row. In the button glyph 'W' is white, 'S' silver, 'G' gray and 'L'
// the LED in the set's colour; in the panel icons '.' is the black background and '#' the
// symbol in the set's colour.

constexpr std::array<const char *, 16> ButtonMask{
    "WWWWWWWWWG",
    "WSSSSSSSSG",
    "WSGGGGGGSG",
    "WSGLLLLWSG",
    "WSGLLLLWSG",
    "WSGLLLLWSG",
    "WSGLLLLWSG",
    "WSGLLLLWSG",
    "WSGLLLLWSG",
    "WSGLLLLWSG",
    "WSGLLLLWSG",
    "WSGLLLLWSG",
    "WSGLLLLWSG",
    "WSGWWWWWSG",
    "WSSSSSSSSG",
    "GGGGGGGGGG",
};

constexpr std::array<const char *, 11> RadioMask{
    "...........",
    "....######.",
    "....######.",
    "....#....#.",
    "....#....#.",
    "....#....#.",
    "..###..###.",
    ".####.####.",
    ".####.####.",
    "..##...##..",
    "...........",
};

constexpr std::array<const char *, 11> AlarmMask{
    ".....#.....",
    "....###....",
    "...#####...",
    "...#####...",
    "..#######..",
    "..#######..",
    "..#######..",
    ".#########.",
    "###########",
    "....###....",
    ".....#.....",
};

constexpr std::array<const char *, 11> SleepMask{
    "######.....",
    "....##.....",
    "...##......",
    "..##.......",
    ".##........",
    "######.....",
    "...........",
    "......####.",
    "........#..",
    ".......#...",
    "......####.",
};

constexpr std::array<const char *, 11> ProgMask{
    "..........................",
    "..........................",
    ".####..####...###...###...",
    ".#...#.#...#.#...#.#...#..",
    ".#...#.#...#.#...#.#......",
    ".####..####..#...#.#.###..",
    ".#.....#.#...#...#.#...#..",
    ".#.....#..#..#...#.#...#..",
    ".#.....#...#..###...###...",
    "..........................",
    "..........................",
};

constexpr std::array<const char *, 11> ScanLeftMask{
    "................",
    ".....##.........",
    "....###.........",
    "...####.........",
    "..#############.",
    ".##############.",
    "..#############.",
    "...####.........",
    "....###.........",
    ".....##.........",
    "................",
};

template <std::size_t Rows>
QImage FromMask(const std::array<const char *, Rows> &mask, QRgb (*colourOf)(char, QRgb),
                QRgb led, bool mirrored = false)
{
    // Width comes from the first row, so every row of a mask must be as long. With mirrored set,
    // each row is read right to left, so the left arrow's mask yields the right arrow.
    const int width = int(qstrlen(mask[0]));
    QImage image(width, int(Rows), QImage::Format_RGB32);
    for (int y = 0; y < int(Rows); ++y) {
        for (int x = 0; x < width; ++x) {
            const char c = mask[y][mirrored ? width - 1 - x : x];
            image.setPixel(x, y, colourOf(c, led));
        }
    }
    return image;
}

QRgb Standard(int index)
{
    return ColourOfIndex(index).rgb();
}

QRgb ButtonColour(char c, QRgb led)
{
    switch (c) {
    case 'W': return Standard(15);
    case 'G': return Standard(8);
    case 'L': return led;
    // Any other character, which is 'S' in the button mask, gets index 7.
    default: return Standard(7);
    }
}

QRgb IconColour(char c, QRgb symbol)
{
    // Anything but '#' is background, index 0.
    return c == '#' ? symbol : Standard(0);
}

enum class Kind { Button, Radio, Alarm, Sleep, Prog, Scan };

struct GlyphName
{
    Kind kind;
    int set;
    bool on;   // lit; for Scan: pointing left
};

struct Prefix
{
    const char *text;
    Kind kind;
};

constexpr std::array<Prefix, 6> Prefixes{{{"BT", Kind::Button},
                                          {"RADIO", Kind::Radio},
                                          {"ALARM", Kind::Alarm},
                                          {"SLEEP", Kind::Sleep},
                                          {"PROG", Kind::Prog},
                                          {"SCAN", Kind::Scan}}};

// Tries each prefix in turn. A name too short for prefix, digit and suffix moves on to the next
// prefix, while a matching prefix with a bad digit or suffix ends the search. For example,
// "SCAN2L" gives Scan, set 2, on true; "RADIO3ON" gives Radio, set 3, lit; and "BT3ONX" gives
// none.
std::optional<GlyphName> ParseName(QStringView name)
{
    for (const Prefix &prefix : Prefixes) {
        const QLatin1StringView text(prefix.text);
        if (!name.startsWith(text) || name.size() < text.size() + 2)
            continue;
        const QChar digit = name[text.size()];
        // The set is the single character after the prefix and must lie below GlyphSetCount.
        if (digit < u'0' || digit >= QChar(u'0' + GlyphSetCount))
            return std::nullopt;
        const QStringView suffix = name.mid(text.size() + 1);
        const int set = digit.unicode() - u'0';
        if (prefix.kind == Kind::Scan) {
            if (suffix == u"L" || suffix == u"R")
                return GlyphName{prefix.kind, set, suffix == u"L"};
        } else if (suffix == u"ON" || suffix == u"OFF") {
            return GlyphName{prefix.kind, set, suffix == u"ON"};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

QImage Draw(const GlyphName &glyph)
{
    // ParseName has already range-checked the set, so the index is never -1 here.
    const QRgb colour = Standard(GlyphSetColourIndex(glyph.set, glyph.on));
    switch (glyph.kind) {
    case Kind::Button: return FromMask(ButtonMask, ButtonColour, colour);
    case Kind::Radio: return FromMask(RadioMask, IconColour, colour);
    case Kind::Alarm: return FromMask(AlarmMask, IconColour, colour);
    case Kind::Sleep: return FromMask(SleepMask, IconColour, colour);
    case Kind::Prog: return FromMask(ProgMask, IconColour, colour);
    case Kind::Scan:
        // The arrows have no unlit state: both show the set's lit colour.
        return FromMask(ScanLeftMask, IconColour, Standard(GlyphSetColourIndex(glyph.set, true)),
                        !glyph.on);
    }
    return {};
}

QString SetText(int set)
{
    return QString::number(set);
}

QString OnOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

} // namespace

int GlyphSetColourIndex(int set, bool on)
{
    // Lit and Unlit give each set its pair of palette indices; a set outside 0..GlyphSetCount-1
    // yields -1.
    static constexpr std::array<int, GlyphSetCount> Lit{15, 7, 9, 11, 10, 14, 12, 13};
    static constexpr std::array<int, GlyphSetCount> Unlit{0, 8, 1, 3, 2, 6, 4, 5};
    if (set < 0 || set >= GlyphSetCount)
        return -1;
    return on ? Lit[set] : Unlit[set];
}

QString ButtonGlyphName(int set, bool on)
{
    return QStringLiteral("BT") + SetText(set) + OnOff(on);
}

QString PanelIconName(PanelIcon icon, int set, bool on)
{
    // Names is indexed by the enum's underlying value, so its order must follow PanelIcon.
    static constexpr std::array<const char16_t *, 4> Names{u"RADIO", u"ALARM", u"SLEEP", u"PROG"};
    return QString::fromUtf16(Names[std::size_t(icon)]) + SetText(set) + OnOff(on);
}

QString ScanGlyphName(int set, bool left)
{
    return QStringLiteral("SCAN") + SetText(set) + (left ? u'L' : u'R');
}

// Each set and state gives six names, lit before unlit. For set 0 lit these are BT0ON, RADIO0ON,
// ALARM0ON, SLEEP0ON, PROG0ON and SCAN0L, with the scan flag mapping true to L and false to R.
QStringList AllGlyphNames()
{
    QStringList names;
    for (int set = 0; set < GlyphSetCount; ++set) {
        for (bool on : {true, false}) {
            names << ButtonGlyphName(set, on);
            for (PanelIcon icon : {PanelIcon::Radio, PanelIcon::Alarm, PanelIcon::Sleep,
                                   PanelIcon::Prog})
                names << PanelIconName(icon, set, on);
            names << ScanGlyphName(set, on);
        }
    }
    return names;
}

QImage Glyph(QStringView name)
{
    const std::optional<GlyphName> glyph = ParseName(name);
    return glyph ? Draw(*glyph) : QImage();
}

// A null image comes back as is, and other formats are converted to ARGB32 so each scanline holds
// QRgb values. Only pixels equal to opaque qRgb(0, 0, 0) change: near-black stays, and in ARGB32 a
// transparent black pixel does not match.
QImage ReplaceExactBlack(QImage image, const QColor &colour)
{
    if (image.isNull())
        return image;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb target = colour.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == black)
                line[x] = target;
        }
    }
    return image;
}

QImage PanelGlyph(QStringView name, const QColor &panel)
{
    // Any exactly black pixel of the glyph takes the panel colour, and an unknown name gives a
    // null image.
    return ReplaceExactBlack(Glyph(name), panel);
}

namespace {

/// The icon drawn in units of its 32-pixel size, at size pixels.
QImage DrawAppIcon(bool muted, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // All coordinates below are in a 32-by-32 space, and the scale maps it onto size pixels.
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(ColourOfIndex(0), 1.5));

    // The speaker: a box and its cone, facing right.
    painter.setBrush(ColourOfIndex(7));
    painter.drawRect(QRectF(3.5, 11.5, 6, 9));
    QPainterPath cone;
    cone.moveTo(9.5, 11.5);
    cone.lineTo(17.5, 4.5);
    cone.lineTo(17.5, 27.5);
    cone.lineTo(9.5, 20.5);
    cone.closeSubpath();
    painter.setBrush(ColourOfIndex(8));
    painter.drawPath(cone);

    painter.setBrush(Qt::NoBrush);
    // A muted icon gets a cross beside the cone; otherwise it gets two arcs.
    if (muted) {
        painter.setPen(QPen(ColourOfIndex(9), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(20.5, 10.5), QPointF(29.5, 21.5));
        painter.drawLine(QPointF(29.5, 10.5), QPointF(20.5, 21.5));
    } else {
        painter.setPen(QPen(ColourOfIndex(2), 2.5, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree, so each arc runs from -50 to +50 degrees around
        // the right-hand side, facing away from the cone.
        painter.drawArc(QRectF(12, 10, 12, 12), -50 * 16, 100 * 16);
        painter.drawArc(QRectF(10, 5, 20, 22), -50 * 16, 100 * 16);
    }
    painter.end();
    return image;
}

} // namespace

QImage AppIconImage(bool muted) { return DrawAppIcon(muted, AppIconSize); }

namespace {

QImage ScaledAppIcon(const QImage &full, int size)
{
    return full.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage AppIconImageAt(bool muted, int size)
{
    // Sizes below AppIconSize are scaled down from the full drawing; sizes at or above it are
    // drawn afresh at that size.
    if (size < AppIconSize)
        return ScaledAppIcon(AppIconImage(muted), size);
    return DrawAppIcon(muted, size);
}

QIcon AppIcon(bool muted)
{
    const QImage full = AppIconImage(muted);
    QIcon icon;
    // Scaled copies at 16, 22 and 24 pixels are added before the full image, so QIcon can pick
    // among them by size.
    for (int size : {16, 22, 24})
        icon.addPixmap(QPixmap::fromImage(ScaledAppIcon(full, size)));
    icon.addPixmap(QPixmap::fromImage(full));
    return icon;
}
