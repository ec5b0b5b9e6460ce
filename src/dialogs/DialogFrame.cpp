/*
 * Gives a small dialog a fixed frame sized to its layout, and centres it on its screen.
 */
#include "dialogs/DialogFrame.h"

#include <QDialog>
#include <QScreen>

void SetFixedDialogFrame(QDialog &Dialog)
{
    Dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint);
    Dialog.adjustSize();
    // The size is fixed only after adjustSize, so the dialog keeps its layout's size hint.
    Dialog.setFixedSize(Dialog.size());
    if (const QScreen *screen = Dialog.screen())
        Dialog.move(screen->availableGeometry().center() - Dialog.rect().center());
}
