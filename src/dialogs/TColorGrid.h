#pragma once

#include <QWidget>

/// A grid of the sixteen standard colours (four by four, colour number 0 top left) from which
/// the user picks a foreground colour with the left button and a background colour with the
/// right one; the cells in use read "FG", "BG" or "FB". The setup dialog's colour page uses two:
/// the digits' lit and unlit colours, and the panel colour with the background choice off.
class TColorGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TColorGrid(QWidget *parent = nullptr);

    int foregroundIndex() const { return m_foreground; }
    int backgroundIndex() const { return m_background; }
    /// Set from code: no changed() signal. Numbers outside 0..15 are ignored.
    void setForegroundIndex(int index);
    void setBackgroundIndex(int index);
    /// Without it the right button does nothing and no cell reads "BG".
    void setBackgroundEnabled(bool on);
    bool backgroundEnabled() const { return m_backgroundEnabled; }

    /// The cell of a colour number, in widget coordinates.
    QRect cellRect(int index) const;
    QSize sizeHint() const override;

signals:
    /// The user picked a colour.
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int cellAt(const QPoint &at) const;

    int m_foreground = 0;
    int m_background = 15;
    bool m_backgroundEnabled = true;
};
