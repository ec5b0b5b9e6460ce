#pragma once

// The scanner's and the preset buttons' tests run on a simulated card of a
// given model, opened on port 1, whose pauses are recorded instead of waited.

#include "platform/Hardware.h"
#include "platform/RecordingPauser.h"
#include "radio/TRadioCard.h"

#include <memory>

inline std::unique_ptr<TRadioCard> SimulatedCard(tModel Model)
{
    korvalo::Hardware::setKind(korvalo::HardwareKind::Simulated);
    tRadioBackends backends = tRadioBackends::FromHardware();
    backends.Pauser = std::make_unique<korvalo::RecordingPauser>();
    auto card = std::make_unique<TRadioCard>(std::move(backends));
    card->SetModel(Model);
    card->SetPort(1);
    card->Open();
    return card;
}
