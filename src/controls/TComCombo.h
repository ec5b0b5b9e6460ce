#pragma once

#include <QComboBox>
#include <QPixmap>

/// The drop-down list of serial ports in the setup dialog: each row shows a small serial
/// connector picture before the port's name ("Com1", ...). The rows are fixed at 15 pixels.
class TComCombo : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int RowHeight = 15;

    explicit TComCombo(QWidget *parent = nullptr);

    /// The connector picture, with its transparent colour already masked out.
    const QPixmap &portPicture() const { return m_picture; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};
