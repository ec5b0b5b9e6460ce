#pragma once

#include "radio/RadioTypes.h"

#include <QString>

/// The volume route named by an item of the setup dialog's volume source
/// list: "Radio card", "Line In", "Microphone", "Compact disk"; vlNone for any
/// other text (matched exactly, case and blanks included).
tVolumeLine TextToVolumeLine(const QString &S);
