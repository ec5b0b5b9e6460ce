/*
 * Holds the organizer's tree of folders and stations, with each parent owning its children through
 * unique_ptr below a root member, and each node's record carrying its own ID and its parent's ID.
 * Every lookup walks PreOrder, so nodes are found by identity or ID without an index. New IDs come
 * from a counter that ResetNextID or SetNextID must raise to the tree's largest ID after loading;
 * otherwise added nodes could repeat IDs. Rename, Move and Sort all compare names with only a..z
 * folded to A..Z.
 */
#include "data/OrganizerModel.h"

#include "data/TextFile.h"
#include "radio/RadioTypes.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {

char FoldName(char c)
{
    // Only ASCII a..z change, so the UTF-8 bytes of other characters pass through untouched and no
    // multi-byte sequence is altered.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

OrganizerModel::OrganizerModel()
    : fRoot(QStringLiteral("Root"), std::make_shared<tFolder>(0, 0))
{
}

void OrganizerModel::ResetNextID()
{
    // Starts at 0, so a tree holding only the root gives 0 and the next added node gets 1.
    std::int32_t largest = 0;
    for (const OrganizerNode *node : PreOrder())
        largest = std::max(largest, node->Record->ID);
    fNextID = largest;
}

std::vector<OrganizerNode *> OrganizerModel::PreOrder() const
{
    std::vector<OrganizerNode *> order;
    // Uses an explicit stack instead of recursion; children are pushed last first, so the first
    // child is popped and visited first.
    std::vector<OrganizerNode *> pending{const_cast<OrganizerNode *>(&fRoot)};
    while (!pending.empty()) {
        OrganizerNode *node = pending.back();
        pending.pop_back();
        order.push_back(node);
        for (auto child = node->Children.rbegin(); child != node->Children.rend(); ++child)
            pending.push_back(child->get());
    }
    return order;
}

OrganizerNode *OrganizerModel::FindByID(std::int32_t ID) const
{
    for (OrganizerNode *node : PreOrder()) {
        if (node->Record->ID == ID)
            return node;
    }
    return nullptr;
}

OrganizerNode &OrganizerModel::InsertFirstChild(OrganizerNode &parent, QString text,
                                                std::shared_ptr<tFolder> record)
{
    auto node = std::make_unique<OrganizerNode>(std::move(text), std::move(record));
    node->Parent = &parent;
    // The reference is taken before the unique_ptr is moved into the vector, because the move
    // leaves node empty.
    OrganizerNode &result = *node;
    parent.Children.insert(parent.Children.begin(), std::move(node));
    return result;
}

OrganizerNode *OrganizerModel::AddNode(OrganizerNode *selected, QString text,
                                       std::shared_ptr<tFolder> record)
{
    return &InsertFirstChild(*selected, std::move(text), std::move(record));
}

OrganizerNode *OrganizerModel::AddFolder(OrganizerNode *selected)
{
    // Refusing at the int32 maximum keeps the increment below from overflowing.
    if (!selected || selected->IsStation() || fNextID == std::numeric_limits<std::int32_t>::max())
        return nullptr;
    ++fNextID;
    return AddNode(selected, QStringLiteral("Folder Name"),
                   std::make_shared<tFolder>(selected->Record->ID, fNextID));
}

OrganizerNode *OrganizerModel::AddStation(OrganizerNode *selected, tBand band, bool japaneseFM)
{
    if (!selected || selected->IsStation() || fNextID == std::numeric_limits<std::int32_t>::max())
        return nullptr;
    ++fNextID;
    const double freq = band == bAM ? AMLowLimit : (japaneseFM ? JapanFMLowLimit : FMLowLimit);
    return AddNode(selected, QStringLiteral("Station Name"),
                   std::make_shared<tStation>(selected->Record->ID, fNextID, band, freq));
}

bool OrganizerModel::Delete(OrganizerNode *node)
{
    if (!node || node == &fRoot || !node->Parent)
        return false;
    auto &siblings = node->Parent->Children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [node](const auto &child) { return child.get() == node; });
    if (it == siblings.end())
        return false;
    // Erasing the unique_ptr destroys the node and its whole branch, so pointers to them held
    // elsewhere no longer point to live nodes.
    siblings.erase(it);
    return true;
}

OrganizerModel::tRenameResult OrganizerModel::Rename(OrganizerNode &node, const QString &oldName,
                                                     const QString &typed)
{
    const QString text = BlankControlsTrimEnd(typed);
    // The root is told by identity, not by its text, so that a folder the
    // user called "Root" can still be renamed later.
    if (&node == &fRoot) {
        node.Text = QStringLiteral("Root");
        return tRenameResult::RootRefused;
    }
    // Siblings are found by a matching ParentID over the whole tree, not through node.Parent.
    for (const OrganizerNode *other : PreOrder()) {
        if (other == &fRoot || other->Record->ParentID != node.Record->ParentID)
            continue;
        // The edited node still shows its old text, so an unchanged or a
        // case-only rename is refused too.
        const QString &shown = other == &node ? oldName : other->Text;
        if (SameName(shown, text)) {
            node.Text = oldName;
            return tRenameResult::NameExists;
        }
    }
    node.Text = text;
    return tRenameResult::Renamed;
}

OrganizerModel::tMoveResult OrganizerModel::Move(OrganizerNode *dragged, OrganizerNode *target)
{
    if (!target || !dragged)
        return tMoveResult::NoTarget;
    if (target == dragged || target == dragged->Parent)
        return tMoveResult::SameAsSource;
    if (dragged == &fRoot)
        return tMoveResult::RootDragged;
    if (IsInBranch(dragged, target))
        return tMoveResult::ParentOntoChild;
    // Passing the target's first child with includeSelf tests that child and all its siblings,
    // that is every child of the target, against the dragged name.
    if (!target->Children.empty()
        && SiblingNameExists(target->Children.front().get(), dragged->Text, true))
        return tMoveResult::NameExists;
    if (!CanDropOn(target))
        return tMoveResult::WrongTarget;

    auto &siblings = dragged->Parent->Children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [dragged](const auto &child) { return child.get() == dragged; });
    // The branch leaves its old parent's vector by moving its unique_ptr, so the nodes inside keep
    // their addresses and their children.
    std::unique_ptr<OrganizerNode> branch = std::move(*it);
    siblings.erase(it);
    // Both the record's ParentID and the Parent pointer must change, because Rename compares
    // ParentIDs while IsInBranch and Delete follow Parent.
    branch->Record->ParentID = target->Record->ID;
    branch->Parent = target;
    target->Children.push_back(std::move(branch));
    return tMoveResult::Moved;
}

void OrganizerModel::Sort()
{
    // Each node's sort key is made once: its rank and its name folded as CompareNames folds it.
    struct Keyed {
        bool Folder = false;
        std::string Name; // short names need no allocation
        std::unique_ptr<OrganizerNode> Node;
    };
    std::vector<Keyed> keyed;
    // PreOrder is taken before any reordering; moving unique_ptrs between slots leaves each node
    // at its address, so the list stays valid.
    for (OrganizerNode *node : PreOrder()) {
        auto &children = node->Children;
        if (children.size() < 2)
            continue;
        // A file the organizer wrote is in order already, which the reader has turned round
        // (it puts each row it reads first): seen in one pass, it is only turned back.
        const auto outOfTurn = [](const auto &a, const auto &b) { return CompareStationsFirst(*a, *b) < 0; };
        // No pair where the earlier child sorts strictly before the later one means the list is in
        // descending order. For example, file rows A, B, C are read as C, B, A and pass; reversing
        // gives A, B, C, with equal names back in file order.
        if (std::adjacent_find(children.begin(), children.end(), outOfTurn) == children.end()) {
            std::reverse(children.begin(), children.end());
            continue;
        }
        keyed.clear();
        // Taken last child first: the reader puts each row it reads first, so this is the
        // order of the rows in the file, which equal names keep.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const QString &text = (*child)->Text;
            std::string name;
            // For ASCII text each character is its own UTF-8 byte, so copying the characters gives
            // the same key as toStdString without the conversion.
            if (IsAscii(text)) {
                name.resize(static_cast<std::size_t>(text.size()));
                for (qsizetype i = 0; i < text.size(); ++i)
                    name[static_cast<std::size_t>(i)] = static_cast<char>(text[i].unicode());
            } else {
                name = text.toStdString(); // UTF-8
            }
            for (char &c : name)
                c = FoldName(c);
            const bool folder = !(*child)->IsStation();
            keyed.push_back({folder, std::move(name), std::move(*child)});
        }
        // Stations go before folders: when the flags differ, a comes first only if b is the
        // folder.
        const auto before = [](const Keyed &a, const Keyed &b) {
            if (a.Folder != b.Folder)
                return b.Folder;
            return a.Name < b.Name; // std::string compares its bytes unsigned, as CompareNames does
        };
        // The sort is stable, so equal keys keep the file-row order in which keyed was filled.
        std::stable_sort(keyed.begin(), keyed.end(), before);
        for (std::size_t i = 0; i < keyed.size(); ++i)
            children[i] = std::move(keyed[i].Node);
    }
}

QString OrganizerModel::MoveMessage(tMoveResult result)
{
    switch (result) {
    case tMoveResult::SameAsSource: return QStringLiteral("Destination node is the same as the source node");
    case tMoveResult::RootDragged: return QStringLiteral("Cant drag/drop the root");
    case tMoveResult::ParentOntoChild: return QStringLiteral("Cant drop parent onto child");
    case tMoveResult::NameExists: return QStringLiteral("A node with this name already exists");
    case tMoveResult::WrongTarget: return QStringLiteral("You cant drop this type of node here!");
    case tMoveResult::Moved:
    case tMoveResult::NoTarget: break;
    }
    // Moved and NoTarget have no message and give an empty text.
    return {};
}

int OrganizerModel::CompareNames(const QString &a, const QString &b)
{
    // ASCII names, the usual ones, compare as they stand: their UTF-8 is their own characters.
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype i = 0;
    // The loop stops at the first non-ASCII character; up to that point the characters equal their
    // UTF-8 bytes, so the result matches the byte comparison below.
    for (; i < shorter && a[i].unicode() < 0x80 && b[i].unicode() < 0x80; ++i) {
        const auto ca = static_cast<unsigned char>(FoldName(static_cast<char>(a[i].unicode())));
        const auto cb = static_cast<unsigned char>(FoldName(static_cast<char>(b[i].unicode())));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i == shorter)
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // Otherwise both names are converted to UTF-8 and compared from the start, with bytes taken
    // unsigned, so a non-ASCII character sorts after any ASCII one at the same byte.
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    const qsizetype common = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < common; ++i) {
        const auto cx = static_cast<unsigned char>(FoldName(x[i]));
        const auto cy = static_cast<unsigned char>(FoldName(y[i]));
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

int OrganizerModel::CompareStationsFirst(const OrganizerNode &a, const OrganizerNode &b)
{
    if (a.IsStation() && b.IsFolder())
        return -1;
    if (a.IsFolder() && b.IsStation())
        return 1;
    return CompareNames(a.Text, b.Text);
}

int OrganizerModel::NodeType(const OrganizerNode *node)
{
    if (!node)
        return 0;
    // The root is told by having no parent; stations are 2 and every other node is 3.
    if (!node->Parent)
        return 1;
    return node->IsStation() ? 2 : 3;
}

bool OrganizerModel::CanDropOn(const OrganizerNode *node)
{
    const int type = NodeType(node);
    return type == 1 || type == 3;
}

bool OrganizerModel::IsInBranch(const OrganizerNode *branch, const OrganizerNode *node)
{
    // Walks up from node through its Parent links, so the test costs the depth of node and not the
    // size of the branch.
    for (; node; node = node->Parent) {
        if (node == branch)
            return true;
    }
    return false;
}

bool OrganizerModel::SiblingNameExists(const OrganizerNode *node, const QString &text, bool includeSelf)
{
    if (!node)
        return false;
    // With includeSelf, node's own text also counts; Move relies on this to test every child of
    // the target.
    if (includeSelf && SameName(node->Text, text))
        return true;
    if (!node->Parent)
        return false;
    return std::any_of(node->Parent->Children.begin(), node->Parent->Children.end(),
                       [&](const auto &sibling) {
                           return sibling.get() != node && SameName(sibling->Text, text);
                       });
}
