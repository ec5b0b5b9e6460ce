/*
 * Tests the tree's own sorting. CustomSort and AlphaSort each reorder every level once, by the
 * caller's comparison or by text, and setSortType chooses between them. Items carry a kind under
 * KindRole, so stationsFirst can put stations ahead of folders; texts and child read back one
 * level. The checks also cover what a sort must leave alone: expansion, the current item,
 * selection signals and Qt's automatic sorting. Sorting needs the tree's window, so each test
 * shows the tree first except the last, which checks the calls before that happens.
 */
#include "controls/THETreeView.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr int KindRole = Qt::UserRole;
constexpr int Folder = 1;
constexpr int Station = 2;

// Two overloads: this one adds a child under an item, the next one adds a top-level node.
QTreeWidgetItem *node(QTreeWidgetItem *parent, const QString &text, int kind)
{
    auto *item = new QTreeWidgetItem(parent, QStringList{text});
    item->setData(0, KindRole, kind);
    return item;
}

QTreeWidgetItem *node(QTreeWidget &tree, const QString &text, int kind)
{
    auto *item = new QTreeWidgetItem(&tree, QStringList{text});
    item->setData(0, KindRole, kind);
    return item;
}

// The organizer's order: stations before folders, then by name.
int stationsFirst(const QTreeWidgetItem *a, const QTreeWidgetItem *b, qintptr)
{
    // Returns a negative number when a goes first, so a station precedes a folder. Nodes of the
    // same kind fall back to case-insensitive text, so alpha FM comes before Zulu FM.
    const int kindA = a->data(0, KindRole).toInt(), kindB = b->data(0, KindRole).toInt();
    if (kindA != kindB)
        return kindA == Station ? -1 : 1;
    return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive);
}

QStringList texts(const QTreeWidgetItem *parent)
{
    QStringList result;
    for (int i = 0; i < parent->childCount(); ++i)
        result << parent->child(i)->text(0);
    return result;
}

// Returns nullptr when no child has that text.
QTreeWidgetItem *child(const QTreeWidgetItem *parent, const QString &text)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
    return nullptr;
}

} // namespace

/// The tree's own sort: every level, the caller's comparison, never automatic.
class TestTHETreeView : public QObject
{
    Q_OBJECT

private slots:
    void customSortOrdersEveryLevel();
    void alphaSortUsesTextThenTheTreesComparison();
    void sortTypeSortsOnlyWhenItCan();
    void nothingIsSortedBeforeTheWindowExists();
};

void TestTHETreeView::customSortOrdersEveryLevel()
{
    THETreeView tree;
    QTreeWidgetItem *music = node(tree, "Music", Folder);
    node(tree, "Zulu FM", Station);
    node(tree, "Archive", Folder);
    node(tree, "alpha FM", Station);
    QTreeWidgetItem *rock = node(music, "Rock", Folder);
    node(music, "Jazz 24", Station);
    node(music, "Classic", Folder);
    node(music, "Blues One", Station);
    node(rock, "Metal", Folder);
    node(rock, "Rock Two", Station);
    node(rock, "Indie", Folder);
    node(rock, "Rock One", Station);
    music->setExpanded(true);
    tree.setCurrentItem(rock);
    tree.show();
    QSignalSpy currentChanges(&tree, &QTreeWidget::currentItemChanged);
    QSignalSpy selectionChanges(&tree, &QTreeWidget::itemSelectionChanged);

    // stationsFirst ignores its qintptr argument, so the 7 has no effect on the order.
    QVERIFY(tree.CustomSort(stationsFirst, 7));

    // Each level is sorted separately: stations first, then folders, each group case-insensitively
    // by name.
    QCOMPARE(texts(tree.invisibleRootItem()), (QStringList{"alpha FM", "Zulu FM", "Archive", "Music"}));
    QCOMPARE(texts(music), (QStringList{"Blues One", "Jazz 24", "Classic", "Rock"}));
    QCOMPARE(texts(rock), (QStringList{"Rock One", "Rock Two", "Indie", "Metal"}));
    QVERIFY(music->isExpanded());
    QCOMPARE(tree.currentItem(), rock);
    QCOMPARE(currentChanges.count(), 0);   // the organizer tunes the current station
    QCOMPARE(selectionChanges.count(), 0);
    // Qt's automatic sorting stays off after the one-off sort.
    QVERIFY(!tree.isSortingEnabled());

    // Nodes added afterwards stay where they are put.
    node(tree, "Aaa", Folder);
    QCOMPARE(tree.topLevelItem(4)->text(0), QStringLiteral("Aaa"));
}

void TestTHETreeView::alphaSortUsesTextThenTheTreesComparison()
{
    THETreeView tree;
    QTreeWidgetItem *folder = node(tree, "gamma", Folder);
    node(tree, "beta", Folder);
    node(tree, "Alpha", Folder);
    node(folder, "a", Station);
    node(folder, "c", Station);
    node(folder, "b", Station);
    // The tree's own comparison orders children only; the top level goes by text.
    tree.setOnCompare([](const QTreeWidgetItem *a, const QTreeWidgetItem *b, qintptr) {
        // Reverse text order, so the children come out c, b, a.
        return -QString::compare(a->text(0), b->text(0));
    });
    tree.show();

    QVERIFY(tree.AlphaSort());
    QCOMPARE(texts(tree.invisibleRootItem()), (QStringList{"Alpha", "beta", "gamma"}));
    QCOMPARE(texts(child(tree.invisibleRootItem(), "gamma")), (QStringList{"c", "b", "a"}));
}

void TestTHETreeView::sortTypeSortsOnlyWhenItCan()
{
    THETreeView tree;
    tree.show();
    QCOMPARE(tree.SortType(), THETreeView::stNone);
    node(tree, "b", Folder);
    node(tree, "a", Folder);

    tree.setSortType(THETreeView::stData);   // no comparison of its own: nothing to sort by
    QCOMPARE(tree.SortType(), THETreeView::stData);
    QCOMPARE(texts(tree.invisibleRootItem()), (QStringList{"b", "a"}));

    // stText sorts by text at once, again without turning on Qt's automatic sorting.
    tree.setSortType(THETreeView::stText);
    QCOMPARE(texts(tree.invisibleRootItem()), (QStringList{"a", "b"}));
    QVERIFY(!tree.isSortingEnabled());
}

// Sorting needs the tree's window: before the tree is first shown nothing moves, and both
// sorts answer false; afterwards they sort and answer true.
void TestTHETreeView::nothingIsSortedBeforeTheWindowExists()
{
    QWidget window;
    auto *tree = new THETreeView(&window);
    QTreeWidgetItem *folder = node(*tree, "b", Folder);
    node(*tree, "a", Folder);
    node(folder, "d", Station);
    node(folder, "c", Station);
    const QStringList unsorted{"b", "a"};

    // Before the window exists, both sorts answer false, and setSortType records stText without
    // reordering anything.
    QVERIFY(!tree->AlphaSort());
    QVERIFY(!tree->CustomSort(stationsFirst));
    tree->setSortType(THETreeView::stText);
    QCOMPARE(tree->SortType(), THETreeView::stText);
    QCOMPARE(texts(tree->invisibleRootItem()), unsorted);
    QCOMPARE(texts(folder), (QStringList{"d", "c"}));

    window.show();
    // Each level holds only one kind, so stationsFirst falls back to text: a before b, and c
    // before d.
    QVERIFY(tree->CustomSort(stationsFirst));
    QCOMPARE(texts(tree->invisibleRootItem()), (QStringList{"a", "b"}));
    QCOMPARE(texts(folder), (QStringList{"c", "d"}));
    QVERIFY(tree->AlphaSort());
}

QTEST_MAIN(TestTHETreeView)
#include "tst_THETreeView.moc"
