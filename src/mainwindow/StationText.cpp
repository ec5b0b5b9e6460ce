#include "mainwindow/StationText.h"

#include "data/NumberText.h"

#include <cmath>

QString TrimZeros(const QString &S)
{
    qsizetype first = 0;
    while (first < S.size() && S[first] == u'0')
        ++first;
    if (first == S.size())
        return S;
    qsizetype last = S.size() - 1;
    while (S[last] == u'0')
        --last;
    return S.mid(first, last - first + 1);
}

QString PeopleFrequencyText(double Frequency, tBand Band)
{
    if (Band == bAM) {
        const double kHz = std::round(Frequency * 1000.0); // halves away from zero
        return QString::number(static_cast<long long>(kHz)) + QStringLiteral(" kHz");
    }
    return TrimZeros(FormatFrequency(Frequency)) + QStringLiteral(" MHz");
}

QString StationText(const QString &Name, double Frequency, tBand Band)
{
    const QString frequency = PeopleFrequencyText(Frequency, Band);
    if (Name.isEmpty())
        return frequency;
    return Name + QStringLiteral(" (") + frequency + u')';
}

int PresetRow(int N)
{
    if (N <= 0)
        return 0;
    return N % 10 == 0 ? N / 10 : N / 10 + 1;
}

int PresetButton(int N)
{
    return N % 10 == 0 ? 10 : N % 10;
}

int FindPreset(const tFavorites &Presets, double Frequency, tBand Band)
{
    for (int n = 1; n <= MaxPreset; ++n) {
        const tFavorite &p = Presets[static_cast<std::size_t>(n)];
        if (p.Used && p.Band == Band && SameFrequency(p.Freq, Frequency))
            return n;
    }
    return 0;
}
