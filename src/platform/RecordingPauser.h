#pragma once

#include "platform/Pauser.h"

#include <vector>

namespace korvalo {

/// A pauser for unit tests: nothing sleeps. Each pause is recorded here,
/// written to the trace as "pause N" and advances the simulated clock, so that
/// the simulated cards still see the time a volume pulse lasted.
class RecordingPauser : public Pauser
{
public:
    void pauseMs(int ms) override;

    const std::vector<int> &pauses() const { return fPauses; }
    long long totalMs() const;
    void clear() { fPauses.clear(); }

private:
    std::vector<int> fPauses;
};

} // namespace korvalo
