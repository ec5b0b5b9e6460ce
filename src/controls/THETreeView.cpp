#include "controls/THETreeView.h"

THETreeView::THETreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    setSortingEnabled(false);
}

void THETreeView::setSortType(TSortType type) { m_sortType = type; }
bool THETreeView::AlphaSort() { return CustomSort(); }
bool THETreeView::CustomSort(const TTVCompare &, qintptr) { return true; }

int THETreeView::DefaultNodeCompare(const QTreeWidgetItem *a, const QTreeWidgetItem *b, qintptr)
{
    return QString::localeAwareCompare(a->text(0), b->text(0));
}
