#pragma once

#include "data/OrganizerModel.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

/// Builds the organizer's tree from the station file's rows in one pass. Each
/// row's node becomes the first child of the first node, in the pre-order of
/// the tree built so far, whose ID is the row's parent ID (the root answers
/// to 0). That node is found by hash, not by walking the tree: the answer for
/// an ID changes only when a node with that ID is added, and an added node's
/// place in the pre-order is known at once (right after its parent), so only
/// IDs that occur twice cost a comparison of two places. The IDs the organizer
/// hands out run from 1 up, so IDs up to twice the number of rows are looked up
/// in a table by number, the others by hash.
///
/// The children are kept in reverse while building (an added first child is
/// appended) and put in their shown order by Finish().
class StationTreeBuilder {
public:
    /// The model should hold the root alone; rows is about how many will be added.
    explicit StationTreeBuilder(OrganizerModel &model, std::size_t rows = 0);

    /// Adds a node under the first node with ID parentID; false (the row is
    /// dropped) when there is none, or when that node is a station.
    bool Add(std::int32_t parentID, QString text, std::shared_ptr<tFolder> record);
    /// Puts the children of every node in their shown order; once, after the last Add.
    void Finish();
    /// The largest ID in the tree (0, the root's, when no node has a larger one).
    std::int32_t LargestID() const { return fLargestID; }

private:
    /// Whether existing node a comes before existing node b in the pre-order (a != b).
    bool Before(const OrganizerNode *a, const OrganizerNode *b);
    /// Every node's index in its parent's children; made at the first ID that
    /// occurs twice (files the organizer wrote have none), then kept up to date.
    void NumberSlots();
    /// The entry of fFirst for the ID, made null when there was none.
    OrganizerNode *&First(std::int32_t id);
    /// The first node with that ID; null for none.
    OrganizerNode *FindFirst(std::int32_t id) const;

    OrganizerModel &fModel;
    std::vector<OrganizerNode *> fFirstByNumber;   ///< ID -> first node with it, for IDs 0 and up in the table
    QHash<std::int32_t, OrganizerNode *> fFirst;   ///< ID -> first node with it in pre-order, the other IDs
    QHash<const OrganizerNode *, std::size_t> fSlot; ///< a node's index in its parent's reversed children
    bool fSlotsKnown = false;
    std::int32_t fLargestID = 0;
};
