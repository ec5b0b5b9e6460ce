/*
 * Runs a relayout with the running flag held and keeps the size it returns as the target.
 */
#include "mainwindow/RelayoutReentryGuard.h"

#include <QScopedValueRollback>

void RelayoutReentryGuard::Run(const std::function<QSize()> &relayout)
{
    if (m_running)
        return;
    // Resets the flag even if relayout throws; m_target then keeps its old value.
    const QScopedValueRollback<bool> running(m_running, true);
    m_target = relayout();
}
