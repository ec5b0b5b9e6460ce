#include "controls/FloatKeyFilter.h"

FloatEditState filterFloatKey(const FloatEditState &state, QChar, const FloatKeyRules &)
{
    return state;
}

std::optional<double> parseFloatText(const QString &, QChar) { return std::nullopt; }

QString formatFloatText(double, int, QChar) { return {}; }
