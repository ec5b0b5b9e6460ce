#include "editors/EditorReadout.h"

#include "controls/TDisplay.h"

#include <QColor>

void StyleEditorReadout(std::initializer_list<TDisplay *> Digits)
{
    for (TDisplay *d : Digits) {
        d->setDigitStyle(TDigitStyle::ds5x7Dot);
        d->setSegWidth(5);
        d->setBackColor(Qt::black);
        d->setOffColor(Qt::black);
        d->setPenOffColor(Qt::black);
    }
}
