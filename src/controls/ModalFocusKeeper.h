#pragma once

#include <QObject>

class QWidget;
class QWindow;

/// Keeps the keyboard with the modal window on top. Qt blocks the input of a window under a
/// modal dialog, but a window manager that focuses on click (openbox) still gives that window
/// the focus, and the keys then reach nothing until the user clicks the dialog. While it lives,
/// a window that takes the focus while a modal window blocks it hands the focus (and the top)
/// back to that modal window. The main window makes one for itself and its dialogs.
class ModalFocusKeeper : public QObject
{
    Q_OBJECT

public:
    explicit ModalFocusKeeper(QObject *parent = nullptr);

    /// The modal widget that blocks Window: the application's active modal widget when it is
    /// application modal or when Window is among the windows it is modal to (its parents'
    /// windows); null when nothing blocks Window, and for the modal window itself.
    static QWidget *BlockingModal(const QWindow *Window);

private:
    void FocusWindowChanged(QWindow *Window);
};
