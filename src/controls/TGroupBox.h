#pragma once

#include <QGroupBox>

/// The editors' group box: a QGroupBox whose frame the style draws in bands of rows. Qt's raster
/// engine hands every picture it draws over more than 95 rows to a pool of threads, and the
/// style draws a group box's frame from a stretched picture: waking those threads costs far more
/// than the frame takes to draw, and stood in the way of a window's first paint. The pixels are
/// the style's own, each drawn once.
class TGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit TGroupBox(QWidget *parent = nullptr);

    /// The rows of one band: fewer than Qt gives to its threads.
    static constexpr int BandRows = 64;

protected:
    void paintEvent(QPaintEvent *event) override;
};
