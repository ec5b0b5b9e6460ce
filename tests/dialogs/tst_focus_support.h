#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

/// Runs Act inside the dialog's own loop once it has the focus; a dialog
/// still open after a while is cancelled, so that a failing check leaves
/// none open.
inline void WhenFocused(QDialog &Dialog, const std::function<void(QWidget *)> &Act)
{
    auto *poll = new QTimer(&Dialog);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, &Dialog, [poll, &Dialog, Act] {
        QWidget *focus = QApplication::focusWidget();
        if (!Dialog.isVisible() || !focus || !Dialog.isAncestorOf(focus))
            return;
        poll->stop();
        Act(focus);
    });
    poll->start();
    QTimer::singleShot(5000, &Dialog, [&Dialog] { Dialog.done(QDialog::Rejected); });
}
