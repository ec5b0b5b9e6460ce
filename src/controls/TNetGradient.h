#pragma once

#include "controls/GradientPainter.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

/// A horizontal colour gradient in bands with a caption over it. The tuner uses it as the
/// one-pixel separator line under the readout digits (290 by 1, silver to gray), where only the
/// gradient shows. The caption has a font of its own (Font), bold at first.
class TNetGradient : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(QColor BeginColor READ BeginColor WRITE setBeginColor)
    Q_PROPERTY(QColor EndColor READ EndColor WRITE setEndColor)
    Q_PROPERTY(GradientDirections::TFillDirection FillDirection READ FillDirection WRITE setFillDirection)
    Q_PROPERTY(int NumberOfColors READ NumberOfColors WRITE setNumberOfColors)
    Q_PROPERTY(QFont Font READ Font WRITE setCaptionFont)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int TextTop READ TextTop WRITE setTextTop)
    Q_PROPERTY(int TextLeft READ TextLeft WRITE setTextLeft)

public:
    explicit TNetGradient(QWidget *parent = nullptr);

    bool AutoSize() const { return m_autoSize; }
    QColor BeginColor() const { return m_beginColor; }
    QColor EndColor() const { return m_endColor; }
    TFillDirection FillDirection() const { return m_direction; }
    int NumberOfColors() const { return m_numberOfColors; }
    QFont Font() const { return m_font; }
    QString Caption() const { return m_caption; }
    int TextTop() const { return m_textTop; }
    int TextLeft() const { return m_textLeft; }

    /// Stored only: the separator never sizes itself.
    void setAutoSize(bool autoSize);
    void setBeginColor(const QColor &color);
    void setEndColor(const QColor &color);
    void setFillDirection(TFillDirection direction);
    /// 1..255; values outside are brought into that range.
    void setNumberOfColors(int count);
    /// A font other than the caption's own: its attributes are copied into the caption's font,
    /// which is drawn with at once. (Named apart from QWidget::setFont, which the caption does
    /// not follow.)
    void setCaptionFont(const QFont &font);
    void setCaption(const QString &caption);
    void setTextTop(int top);
    void setTextLeft(int left);

    QSize sizeHint() const override;

    /// How often the control painted (for tests of the redraw rules).
    int paintCount() const { return m_paintCount; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void redraw();

    bool m_autoSize = false;
    QColor m_beginColor{128, 128, 128};
    QColor m_endColor;
    TFillDirection m_direction = TFillDirection::fdLeftToRight;
    int m_numberOfColors = 255;
    QFont m_font;
    QString m_caption{QStringLiteral("TNetGradient")};
    int m_textTop = 5;
    int m_textLeft = 12;
    int m_paintCount = 0;
};
