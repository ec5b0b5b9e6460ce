#include "controls/ModalFocusKeeper.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

ModalFocusKeeper::ModalFocusKeeper(QObject *parent) : QObject(parent)
{
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ModalFocusKeeper::FocusWindowChanged);
}

QWidget *ModalFocusKeeper::BlockingModal(const QWindow *Window)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!Window || !modal || modal->windowHandle() == Window)
        return nullptr;
    if (modal->windowModality() == Qt::ApplicationModal)
        return modal;
    // Window modal: every window up its chain of parents is blocked, the dialogs under it too.
    for (QWidget *owner = modal->parentWidget(); owner; owner = owner->parentWidget()) {
        owner = owner->window();
        if (owner->windowHandle() == Window)
            return modal;
    }
    return nullptr;
}

void ModalFocusKeeper::FocusWindowChanged(QWindow *Window)
{
    QWidget *modal = BlockingModal(Window);
    if (!modal)
        return;
    // After the window system's own activation has run to its end.
    QMetaObject::invokeMethod(
        this,
        [modal = QPointer<QWidget>(modal)] {
            if (!modal || !modal->isVisible())
                return;
            modal->raise();
            modal->activateWindow();
        },
        Qt::QueuedConnection);
}
