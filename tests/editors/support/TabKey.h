#pragma once

// The editors' focus-order tests press Tab (Backtab with Shift held) on the focused control,
// as a person does, and read where the focus went.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

/// Presses Key (Qt::Key_Tab or Qt::Key_Backtab) on the focused control; the name of the control
/// that has the focus then.
inline QString PressTab(Qt::Key Key)
{
    QTest::keyClick(QApplication::focusWidget(), Key, Key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}
