/*
 * Reports the start of each edit to OnEditing and hands the confirmed line-edit text to OnEdited;
 * the model is never written, so when OnEdited is unset the text is dropped.
 */
#include "editors/OrganizerEditDelegate.h"

#include <QLineEdit>

QWidget *OrganizerEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    if (OnEditing)
        OnEditing(index);
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void OrganizerEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && OnEdited)
        OnEdited(index, line->text());
}
