/*
 * Destroys a subtree with an explicit work list: each popped node gives up its children first, so
 * it dies childless and no destructor recurses.
 */
#include "data/OrganizerNode.h"

OrganizerNode::~OrganizerNode()
{
    std::vector<std::unique_ptr<OrganizerNode>> pending = std::move(Children);
    while (!pending.empty()) {
        std::unique_ptr<OrganizerNode> node = std::move(pending.back());
        pending.pop_back();
        for (std::unique_ptr<OrganizerNode> &child : node->Children)
            pending.push_back(std::move(child));
        node->Children.clear();
    }
}
