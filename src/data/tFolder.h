#pragma once

#include <cstdint>

/// One folder node of the station folder tree, as the organizer keeps it per
/// tree node and the station file stores it. Base of tStation.
class tFolder {
public:
    static constexpr std::uint8_t FolderKind = 1;
    static constexpr std::uint8_t StationKind = 2;

    tFolder(std::int32_t ParentID, std::int32_t ID) : ParentID(ParentID), ID(ID) {}

    std::uint8_t Kind = FolderKind;
    std::int32_t ParentID = 0; ///< ID of the parent node; 0 is the root
    std::int32_t ID = 0;       ///< the node's identifier in the station file
};
