#include "mainwindow/tdMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QSlider>

// Commands that nothing binds: every concern binds its own commands through
// Bind() (or marks a control with the property "korvaloBound"); whatever is
// left unbound afterwards is disabled, so no control looks as if it worked
// while it does nothing.

void tdMain::DisableUnbuiltCommands()
{
    for (QAction *action : findChildren<QAction *>()) {
        if (!action->menu() && !action->isSeparator() && !action->property("korvaloBound").toBool())
            action->setEnabled(false);
    }
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (!button->property("korvaloBound").toBool())
            button->setEnabled(false);
    }
    for (QSlider *slider : findChildren<QSlider *>()) {
        if (!slider->property("korvaloBound").toBool())
            slider->setEnabled(false);
    }
}
