#pragma once

#include <QFont>

#include <vector>

class QLabel;
class QSlider;
class QWidget;

/// The labels of a frequency slider's scale (the main window's, the
/// organizer's and the presets editor's): each label names one slider value
/// and stands centred under the thumb's centre at that value, whatever the
/// slider's width and style. The labels take the largest font, from their
/// parent's font down, in which no two neighbours touch.
class SliderScale
{
public:
    /// One label and the slider value it names.
    struct Mark {
        QLabel *Label = nullptr;
        int Value = 0;
    };

    /// The x of the thumb's centre (half its width right of its left edge)
    /// when Slider stands at Value, in Slider's own coordinates.
    static double ThumbCentre(const QSlider &Slider, int Value);

    /// Places Marks, in ascending value and all children of one widget, and
    /// gives each its font. Only the labels' left edges, widths and fonts
    /// change; their tops and heights stay. Answers the font chosen.
    static QFont Place(const QSlider &Slider, const std::vector<Mark> &Marks);

    /// The gap, in pixels, that Place keeps at least between neighbouring
    /// labels while the font can still shrink.
    static constexpr int MinGap = 3;
    /// The smallest font Place takes, in pixels.
    static constexpr int MinPixelSize = 7;
};
