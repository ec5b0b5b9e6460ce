#pragma once

#include <QPushButton>

/// A push button that stays down while checked and is drawn down then, as a pressed speed
/// button is: sunken, its face dithered darker, its caption one pixel down and right. The
/// mixer's Mute buttons use it, so that a user sees at a glance which line is muted.
class ToggleButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ToggleButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
