#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <span>

class QWidget;

/// The display panel of the main window: where its six readout characters Dig1..Dig6, the
/// decimal point, the separator under the digits, the labels and the four indicator icons sit,
/// and the margin the characters are drawn with. The main window's panel and the setup dialog's
/// colour preview are both laid out from here, so that the preview shows the readout exactly as
/// the window draws it.
class ReadoutPanelLayout
{
public:
    /// The panel itself.
    static constexpr QSize PanelSize{300, 69};
    /// One readout character, its free border and its stored bar thickness (the digit style
    /// setting replaces the thickness).
    static constexpr QSize DigitSize{34, 47};
    static constexpr int DigitMargin = 2;
    static constexpr int DigitSegWidth = 5;

    /// A control of the panel by object name and its place in panel coordinates.
    struct Place
    {
        const char *Name;
        QRect At;
    };

    /// Every control of the panel at its place, the digits included.
    static std::span<const Place> Places();
    /// The place of the control named Name; an empty rectangle for a name the panel lacks.
    static QRect PlaceOf(const QString &Name);

    /// Gives every child of Panel named in Places() its place (the readout characters also
    /// their margin), raises the station labels above the digits' empty top border, and sizes
    /// the panel. Children the panel lacks are skipped.
    static void Apply(QWidget *Panel);
};
