#pragma once

#include <QWidget>

class QToolButton;

/// A pair of small arrow buttons stacked one over the other, the spin button
/// the tuner uses to page preset rows and to change the fine-tuning step. Each
/// arrow repeats while held and reports its own click.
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

private:
    QToolButton *m_up;
    QToolButton *m_down;
};
