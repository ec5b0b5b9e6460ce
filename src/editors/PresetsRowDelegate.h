#pragma once

#include <QStyledItemDelegate>

class PresetsEditorModel;

/// Draws a row of the presets editor's list from the working table: the red dot of the current
/// preset, the two-digit number and, for a used entry, its "000.000" frequency, band and name,
/// at positions given in units of a 400-wide list and scaled to the list's width at open.
class PresetsRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    PresetsRowDelegate(const PresetsEditorModel &Model, int ListWidth, int RowHeight, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int S(int X) const;

    const PresetsEditorModel &fModel;
    int fListWidth;
    int fRowHeight;
};
