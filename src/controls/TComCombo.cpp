#include "controls/TComCombo.h"

TComCombo::TComCombo(QWidget *parent)
    : QComboBox(parent)
{
}

QSize TComCombo::sizeHint() const { return QComboBox::sizeHint(); }
