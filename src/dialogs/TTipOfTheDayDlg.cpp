/*
 * Copies the component's settings into a new tip form on the stack, shows it through Run or
 * exec(), and then reads the startup box back into ShowOnStart.
 */
#include "dialogs/TTipOfTheDayDlg.h"

#include "platform/ProgramFolder.h"

#include <QWidget>

TTipOfTheDayDlg::TTipOfTheDayDlg(QObject *Owner) : QObject(Owner) {}

QString TTipOfTheDayDlg::ProgramTipFile()
{
    return korvalo::ProgramFolder::current().shippedFile(QStringLiteral("Korvalo") + QStringLiteral(".txt"));
}

void TTipOfTheDayDlg::Execute()
{
    // A stack object: the form is freed however Execute is left.
    tTipOfTheDayForm form(qobject_cast<QWidget *>(parent()));
    form.TipFile = TipFile;
    form.OnShutdown = OnShutdown;
    // An empty Random leaves the form's own default generator in place.
    if (Random)
        form.Random = Random;
    form.SetShowOnStartup(ShowOnStart);
    if (Run)
        Run(form);
    else
        form.exec();
    ShowOnStart = form.ShowOnStartup();
}
