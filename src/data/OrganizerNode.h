#pragma once

#include "data/tFolder.h"
#include "data/tStation.h"

#include <QString>

#include <memory>
#include <vector>

/// One node of the organizer's station folder tree: its shown text, the folder
/// or station record it owns and the nodes below it in their shown order.
class OrganizerNode {
public:
    OrganizerNode(QString text, std::shared_ptr<tFolder> record)
        : Text(std::move(text)), Record(std::move(record)) {}
    /// Frees the branch without recursion: a foreign file may nest deeply.
    ~OrganizerNode();

    OrganizerNode(const OrganizerNode &) = delete;
    OrganizerNode &operator=(const OrganizerNode &) = delete;

    bool IsStation() const { return Record->Kind == tFolder::StationKind; }
    bool IsFolder() const { return Record->Kind == tFolder::FolderKind; }
    /// The station record; nullptr for a folder.
    tStation *Station() { return IsStation() ? static_cast<tStation *>(Record.get()) : nullptr; }
    const tStation *Station() const
    {
        return IsStation() ? static_cast<const tStation *>(Record.get()) : nullptr;
    }

    QString Text;
    /// Shared only so that a tStation is freed as one: tFolder has no virtual destructor.
    std::shared_ptr<tFolder> Record;
    OrganizerNode *Parent = nullptr;
    std::vector<std::unique_ptr<OrganizerNode>> Children;
};
