#pragma once

#include <QWidget>

class QToolButton;

/// A pair of small arrow buttons stacked one over the other, the spin button the tuner uses
/// to page preset rows and to change the fine-tuning step, and the organizer for its fine
/// step. Each arrow repeats while held and reports its own click. The arrows never take the
/// keyboard focus: where the spin button is to be a Tab stop (the organizer's), its owner
/// gives the widget itself a focus policy, and then Up and Down step as the arrows do and a
/// focus frame shows around both.
class TSpinButton : public QWidget
{
    Q_OBJECT

public:
    explicit TSpinButton(QWidget *parent = nullptr);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    void UpClick();
    void DownClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
};
