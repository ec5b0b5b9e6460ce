#pragma once

#include "data/tFolder.h"
#include "radio/RadioTypes.h"

/// One station node of the station folder tree: a folder node with a
/// frequency and a band.
class tStation : public tFolder {
public:
    tStation(std::int32_t ParentID, std::int32_t ID, tBand Band, double Freq)
        : tFolder(ParentID, ID), Freq(Freq), Band(Band)
    {
        Kind = StationKind;
    }

    double Freq = 0.0; ///< MHz
    tBand Band = bFM;
};
