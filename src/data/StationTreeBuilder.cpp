/*
 * Add finds the parent through the first-node table and appends the new node. It then updates the
 * entry for the node's own ID, comparing pre-order places with Before only when that ID already
 * has a node. On its first call, Before numbers the sibling slots through NumberSlots, and Add
 * keeps fSlot current after that. Finish reverses every child list and drops the slots, whose
 * indices refer to the reversed order.
 */
#include "data/StationTreeBuilder.h"

#include <algorithm>
#include <vector>

namespace {

/// The nodes from the root down to node.
std::vector<const OrganizerNode *> PathTo(const OrganizerNode *node)
{
    std::vector<const OrganizerNode *> path;
    for (; node; node = node->Parent)
        path.push_back(node);
    std::reverse(path.begin(), path.end());
    return path;
}

} // namespace

StationTreeBuilder::StationTreeBuilder(OrganizerModel &model, std::size_t rows)
    : fModel(model), fFirstByNumber(std::min<std::size_t>(rows, 1 << 24) * 2 + 16, nullptr)
{
    First(0) = &fModel.Root();
}

OrganizerNode *&StationTreeBuilder::First(std::int32_t id)
{
    if (id >= 0 && static_cast<std::size_t>(id) < fFirstByNumber.size())
        return fFirstByNumber[static_cast<std::size_t>(id)];
    return fFirst[id];
}

OrganizerNode *StationTreeBuilder::FindFirst(std::int32_t id) const
{
    if (id >= 0 && static_cast<std::size_t>(id) < fFirstByNumber.size())
        return fFirstByNumber[static_cast<std::size_t>(id)];
    return fFirst.value(id, nullptr);
}

void StationTreeBuilder::NumberSlots()
{
    fSlotsKnown = true;
    std::vector<const OrganizerNode *> pending{&fModel.Root()};
    while (!pending.empty()) {
        const OrganizerNode *node = pending.back();
        pending.pop_back();
        for (std::size_t i = 0; i < node->Children.size(); ++i) {
            fSlot.insert(node->Children[i].get(), i);
            pending.push_back(node->Children[i].get());
        }
    }
}

bool StationTreeBuilder::Before(const OrganizerNode *a, const OrganizerNode *b)
{
    if (!fSlotsKnown)
        NumberSlots();
    // d becomes the length of the paths' shared start. For paths R, X, A and R, X, B it is 2, and
    // the slots of A and B decide.
    const std::vector<const OrganizerNode *> pathA = PathTo(a);
    const std::vector<const OrganizerNode *> pathB = PathTo(b);
    std::size_t d = 0;
    while (d < pathA.size() && d < pathB.size() && pathA[d] == pathB[d])
        ++d;
    if (d == pathA.size())
        return true; // a lies above b
    if (d == pathB.size())
        return false;
    // Siblings below the same node: the one added later stands first.
    return fSlot.value(pathA[d]) > fSlot.value(pathB[d]);
}

bool StationTreeBuilder::Add(std::int32_t parentID, QString text, std::shared_ptr<tFolder> record)
{
    OrganizerNode *parent = FindFirst(parentID);
    if (!parent || parent->IsStation())
        return false;
    // The ID is read before record is moved into the node.
    const std::int32_t id = record->ID;
    auto node = std::make_unique<OrganizerNode>(std::move(text), std::move(record));
    node->Parent = parent;
    OrganizerNode *added = node.get();
    if (fSlotsKnown)
        fSlot.insert(added, parent->Children.size());
    parent->Children.push_back(std::move(node));
    fLargestID = std::max(fLargestID, id);

    // The new node stands right after its parent, so it comes before another
    // node with its ID exactly when the parent does.
    OrganizerNode *&first = First(id); // null when the ID is new
    // When the parent itself holds the ID, it precedes the new node and stays first. This check is
    // also needed because Before requires two distinct nodes.
    if (!first || (first != parent && Before(parent, first)))
        first = added;
    return true;
}

void StationTreeBuilder::Finish()
{
    std::vector<OrganizerNode *> pending{&fModel.Root()};
    while (!pending.empty()) {
        OrganizerNode *node = pending.back();
        pending.pop_back();
        std::reverse(node->Children.begin(), node->Children.end());
        for (const auto &child : node->Children)
            pending.push_back(child.get());
    }
    fSlot.clear();
}
