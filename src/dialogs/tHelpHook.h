#pragma once

#include <QString>

#include <functional>

/// Opens the help at a topic ID ("Sleep_function", ...). The small dialogs take one from the
/// main window; an empty hook makes their Help buttons do nothing.
using tHelpHook = std::function<void(const QString &Topic)>;
