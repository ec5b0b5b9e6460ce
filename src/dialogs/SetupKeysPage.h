#pragma once

#include "data/KeyTable.h"
#include "dialogs/tSetupSettings.h"

#include <QList>
#include <QObject>

class QComboBox;
class QWidget;

/// The setup dialog's "Keys" page: one list per keyboard command, named after the command,
/// offering every possible key. A key that another command (or the unused position) already
/// holds is refused without a word: the list goes back to the command's key. "Reset to
/// default" puts back the default keys. Works on the working copy's key string.
class SetupKeysPage : public QObject
{
    Q_OBJECT

public:
    SetupKeysPage(QWidget *page, tSetupSettings &work);

private:
    void addCommand(QWidget *page, tKeyCommand cmd, int place);
    void showKey(QComboBox *list) const;
    void CmdChange(QComboBox *list, int item);
    void btDefaultClick();

    tSetupSettings &m_work;
    QList<QComboBox *> m_lists;
};
