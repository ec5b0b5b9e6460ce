#include "controls/THETreeView.h"

#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace {

using Compare = THETreeView::TTVCompare;

void sortNodes(QList<QTreeWidgetItem *> &items, const Compare &compare, qintptr data)
{
    std::stable_sort(items.begin(), items.end(), [&](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        return compare(a, b, data) < 0;
    });
}

void sortChildrenDepthFirst(QTreeWidgetItem *parent, const Compare &compare, qintptr data)
{
    if (parent->childCount() > 0) {
        QList<QTreeWidgetItem *> children = parent->takeChildren();
        sortNodes(children, compare, data);
        parent->addChildren(children);
    }
    for (int i = 0; i < parent->childCount(); ++i)
        sortChildrenDepthFirst(parent->child(i), compare, data);
}

void collectExpanded(QTreeWidgetItem *item, QSet<QTreeWidgetItem *> &expanded)
{
    if (item->isExpanded())
        expanded.insert(item);
    for (int i = 0; i < item->childCount(); ++i)
        collectExpanded(item->child(i), expanded);
}

} // namespace

THETreeView::THETreeView(QWidget *parent)
    : QTreeWidget(parent)
{
    // Sorting happens only when asked for: nodes added or renamed later stay where they are put.
    setSortingEnabled(false);
}

void THETreeView::setSortType(TSortType type)
{
    if (type == m_sortType)
        return;
    m_sortType = type;
    if (type == stText || type == stBoth || (type == stData && hasOnCompare()))
        AlphaSort();
}

bool THETreeView::AlphaSort() { return CustomSort(); }

bool THETreeView::windowExists() const { return testAttribute(Qt::WA_WState_Created); }

bool THETreeView::CustomSort(const TTVCompare &compare, qintptr data)
{
    if (!windowExists())
        return false;
    const TTVCompare topCompare = compare ? compare : TTVCompare(DefaultNodeCompare);
    const TTVCompare childCompare = compare ? compare
                                    : m_onCompare ? m_onCompare
                                                  : TTVCompare(DefaultNodeCompare);

    // Taking items out of the tree collapses them and drops the current node; both come back.
    // Meanwhile the tree would report the current node moving through its neighbours, and a
    // listener that tunes the current station would tune each of them: a sort reports nothing.
    const QSignalBlocker quiet(this);
    QSet<QTreeWidgetItem *> expanded;
    QTreeWidgetItem *root = invisibleRootItem();
    for (int i = 0; i < root->childCount(); ++i)
        collectExpanded(root->child(i), expanded);
    QTreeWidgetItem *current = currentItem();

    QList<QTreeWidgetItem *> top;
    while (topLevelItemCount() > 0)
        top.append(takeTopLevelItem(0));
    sortNodes(top, topCompare, data);
    addTopLevelItems(top);
    for (QTreeWidgetItem *item : std::as_const(top))
        sortChildrenDepthFirst(item, childCompare, data);

    for (QTreeWidgetItem *item : std::as_const(expanded))
        item->setExpanded(true);
    if (current)
        setCurrentItem(current);
    return true;
}

int THETreeView::DefaultNodeCompare(const QTreeWidgetItem *a, const QTreeWidgetItem *b, qintptr)
{
    return QString::localeAwareCompare(a->text(0), b->text(0));
}
