#include "mainwindow/StationText.h"

#include "data/NumberText.h"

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
