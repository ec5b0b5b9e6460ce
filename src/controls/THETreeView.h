#pragma once

#include <QTreeWidget>

#include <functional>

/// A tree with a sort of its own: the top level first, then the children of every node, depth
/// first, with a comparison the caller gives. The station organizer sorts its folder tree with
/// it once per opening; automatic sorting stays off so that nodes added later stay where put.
class THETreeView : public QTreeWidget
{
    Q_OBJECT
    Q_PROPERTY(TSortType SortType READ SortType WRITE setSortType)

public:
    enum TSortType : int { stNone = 0, stData = 1, stText = 2, stBoth = 3 };
    Q_ENUM(TSortType)

    /// Negative when a goes before b, 0 when equal, positive when after; data is the caller's.
    using TTVCompare = std::function<int(const QTreeWidgetItem *a, const QTreeWidgetItem *b,
                                         qintptr data)>;

    explicit THETreeView(QWidget *parent = nullptr);

    TSortType SortType() const { return m_sortType; }
    /// Sorts at once for stText and stBoth, and for stData when an OnCompare handler is set.
    void setSortType(TSortType type);

    /// The tree's own comparison, used by AlphaSort for children; none by default.
    void setOnCompare(TTVCompare compare) { m_onCompare = std::move(compare); }
    bool hasOnCompare() const { return static_cast<bool>(m_onCompare); }

    /// CustomSort with no comparison.
    bool AlphaSort();
    /// Sorts the top level with compare (or DefaultNodeCompare), then the children of every
    /// node, depth first (with compare, or the OnCompare handler, or DefaultNodeCompare).
    /// The sort is stable: equal nodes keep their order. False, and nothing sorted, while the
    /// tree's window has not been made yet (before it or its window is first shown).
    bool CustomSort(const TTVCompare &compare = {}, qintptr data = 0);

    /// The locale-aware, case-sensitive comparison of the two nodes' texts (column 0).
    static int DefaultNodeCompare(const QTreeWidgetItem *a, const QTreeWidgetItem *b, qintptr data);

private:
    bool windowExists() const;

    TSortType m_sortType = stNone;
    TTVCompare m_onCompare;
};
