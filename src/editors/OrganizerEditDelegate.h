#pragma once

#include <QStyledItemDelegate>

#include <functional>

/// The organizer tree's label editor: tells the dialog when an edit starts and
/// hands it the confirmed text, even an unchanged one, instead of writing it
/// to the item, so that the dialog's rename rules decide the node's text.
class OrganizerEditDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    std::function<void(const QModelIndex &)> OnEditing;
    std::function<void(const QModelIndex &, const QString &)> OnEdited;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
