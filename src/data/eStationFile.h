#pragma once

#include <stdexcept>

/// The station file could not be read: the organizer is not opened, so that
/// no partial tree is ever written over the user's stations.
class eStationFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
