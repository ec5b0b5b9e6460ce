#include "editors/StationTreeBuilder.h"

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

StationTreeBuilder::StationTreeBuilder(OrganizerModel &model) : fModel(model)
{
    fFirst.insert(0, &fModel.Root());
}

bool StationTreeBuilder::Before(const OrganizerNode *a, const OrganizerNode *b) const
{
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
    OrganizerNode *parent = fFirst.value(parentID, nullptr);
    if (!parent || parent->IsStation())
        return false;
    const std::int32_t id = record->ID;
    auto node = std::make_unique<OrganizerNode>(std::move(text), std::move(record));
    node->Parent = parent;
    OrganizerNode *added = node.get();
    fSlot.insert(added, parent->Children.size());
    parent->Children.push_back(std::move(node));

    // The new node stands right after its parent, so it comes before another
    // node with its ID exactly when the parent does.
    const auto first = fFirst.find(id);
    if (first == fFirst.end())
        fFirst.insert(id, added);
    else if (first.value() != parent && Before(parent, first.value()))
        first.value() = added;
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
