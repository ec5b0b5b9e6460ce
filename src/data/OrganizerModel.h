#pragma once

#include "data/OrganizerNode.h"
#include "radio/RadioTypes.h"

#include <QString>

#include <cstdint>
#include <vector>

/// The station organizer's folder tree without its widgets: the root and the
/// nodes below it, the IDs handed out, and the rules of the tree commands
/// (add, delete, rename, move, the one sort per opening). The dialog mirrors
/// the tree in its tree view and shows the refusals this class returns.
class OrganizerModel {
public:
    enum class tRenameResult : std::uint8_t {
        Renamed,     ///< the node took the new text
        RootRefused, ///< "This node can't be renamed"
        NameExists   ///< "A node with this name already exists" (after a beep)
    };

    enum class tMoveResult : std::uint8_t {
        Moved,
        NoTarget,        ///< nothing under the drop point: no message
        SameAsSource,    ///< "Destination node is the same as the source node"
        RootDragged,     ///< "Cant drag/drop the root"
        ParentOntoChild, ///< "Cant drop parent onto child"
        NameExists,      ///< "A node with this name already exists"
        WrongTarget      ///< "You cant drop this type of node here!"
    };

    OrganizerModel();

    OrganizerNode &Root() { return fRoot; }
    const OrganizerNode &Root() const { return fRoot; }

    /// The ID handed out last.
    std::int32_t NextID() const { return fNextID; }
    /// NextID := the largest ID in the tree (0 for the root alone), after reading the file.
    void ResetNextID();
    /// NextID := id, the largest ID in the tree when the reader knows it already.
    void SetNextID(std::int32_t id) { fNextID = id; }

    /// Every node, the root first, each before the nodes below it.
    std::vector<OrganizerNode *> PreOrder() const;
    /// Number of nodes, the root included.
    std::size_t Count() const { return PreOrder().size(); }
    /// The first node in pre-order whose record has that ID (the root answers to 0).
    OrganizerNode *FindByID(std::int32_t ID) const;

    /// Puts a new node with that record in front of the parent's children.
    OrganizerNode &InsertFirstChild(OrganizerNode &parent, QString text, std::shared_ptr<tFolder> record);

    /// A new "Folder Name" as the selected folder's first child; nullptr when
    /// nothing is selected, a station is, or no ID is left.
    OrganizerNode *AddFolder(OrganizerNode *selected);
    /// A new "Station Name" on the band's lowest frequency (76.0 with Japanese FM).
    OrganizerNode *AddStation(OrganizerNode *selected, tBand band, bool japaneseFM);
    /// Deletes the node and its branch; false (nothing done) for no node or the root.
    bool Delete(OrganizerNode *node);
    /// The confirmed label edit of node from oldName to typed; on a refusal the
    /// node keeps (or gets back) its old text. The typed text counts as the station
    /// file gives it back (BlankControlsTrimEnd), so that it is saved the same each time.
    tRenameResult Rename(OrganizerNode &node, const QString &oldName, const QString &typed);
    /// Moves the dragged branch to the end of the target's children; the
    /// refusals are tested in the order of tMoveResult.
    tMoveResult Move(OrganizerNode *dragged, OrganizerNode *target);
    /// The one sort per opening, right after reading: orders the children of
    /// every node, stations before folders, then by name (CompareStationsFirst).
    /// Equal names take the order of their rows in the file, the reverse of the
    /// order the reader leaves them in, so that a tree written and read back
    /// shows them as before.
    void Sort();

    static QString MoveMessage(tMoveResult result);

    /// Names compare byte by byte with a..z taken as A..Z; a prefix comes first.
    static int CompareNames(const QString &a, const QString &b);
    static bool SameName(const QString &a, const QString &b) { return CompareNames(a, b) == 0; }
    static int CompareStationsFirst(const OrganizerNode &a, const OrganizerNode &b);

    /// 0 no node, 1 the root, 2 a station, 3 a folder.
    static int NodeType(const OrganizerNode *node);
    static bool CanDropOn(const OrganizerNode *node);
    /// True when node is branch or lies below it.
    static bool IsInBranch(const OrganizerNode *branch, const OrganizerNode *node);
    /// Whether node (with includeSelf) or a sibling of it has a text equal to text as a name.
    static bool SiblingNameExists(const OrganizerNode *node, const QString &text, bool includeSelf);

private:
    OrganizerNode *AddNode(OrganizerNode *selected, QString text, std::shared_ptr<tFolder> record);

    OrganizerNode fRoot;
    std::int32_t fNextID = 0;
};
