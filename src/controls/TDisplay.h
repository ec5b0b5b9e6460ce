#pragma once

#include "controls/DigitPainter.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QWidget>

/// One character of the tuner's readout, drawn the way a hardware display shows it: seven or
/// sixteen bars, or a 5x7 matrix of square or round dots. Every element is always drawn, lit or
/// unlit, so the dark ones stay faintly visible. The main window, the setup preview, the
/// organizer, the presets editor and the alarm clock place rows of these and only set the
/// character and the look.
class TDisplay : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QChar Digit READ Digit WRITE setDigit)
    Q_PROPERTY(QColor OnColor READ OnColor WRITE setOnColor)
    Q_PROPERTY(QColor OffColor READ OffColor WRITE setOffColor)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int SegWidth READ SegWidth WRITE setSegWidth)
    Q_PROPERTY(int Margin READ Margin WRITE setMargin)
    Q_PROPERTY(DigitStyles::TDigitStyle DigitStyle READ DigitStyle WRITE setDigitStyle)
    Q_PROPERTY(QColor PenOnColor READ PenOnColor WRITE setPenOnColor)
    Q_PROPERTY(QColor PenOffColor READ PenOffColor WRITE setPenOffColor)

public:
    explicit TDisplay(QWidget *parent = nullptr);

    QChar Digit() const { return m_digit; }
    QColor OnColor() const { return m_look.onColor; }
    QColor OffColor() const { return m_look.offColor; }
    QColor BackColor() const { return m_look.backColor; }
    int SegWidth() const { return m_look.segWidth; }
    int Margin() const { return m_look.margin; }
    TDigitStyle DigitStyle() const { return m_look.style; }
    QColor PenOnColor() const { return m_look.penOnColor; }
    QColor PenOffColor() const { return m_look.penOffColor; }

    void setDigit(QChar digit);
    void setOnColor(const QColor &color);
    void setOffColor(const QColor &color);
    void setBackColor(const QColor &color);
    void setSegWidth(int width);
    void setMargin(int margin);
    void setDigitStyle(TDigitStyle style);
    void setPenOnColor(const QColor &color);
    void setPenOffColor(const QColor &color);

    QSize sizeHint() const override;

    /// How often the control painted, computed its geometry and drew its bitmap (for tests of the caching).
    int paintCount() const { return m_paintCount; }
    int geometryCount() const { return m_geometryCount; }
    int renderCount() const { return m_renderCount; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setColor(QColor &member, const QColor &color);
    /// Repaints; LookChanged drops the kept bitmaps.
    void scheduleRepaint(bool LookChanged = true);
    void recalcGeometry();

    QChar m_digit{0};
    DigitLook m_look;
    DigitGeometry m_geometry;   // computed for m_geometrySize; rebuilt only when size or look changes
    QSize m_geometrySize;
    /// The characters drawn at this size and look (a readout that moves cycles through a few),
    /// kept until the size or the look changes.
    QHash<char16_t, QImage> m_bitmaps;
    int m_paintCount = 0;
    int m_geometryCount = 0;
    int m_renderCount = 0;
};
