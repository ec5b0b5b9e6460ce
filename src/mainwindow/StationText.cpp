/*
 * Builds station captions and maps a preset number to its row of ten and its button within that
 * row.
 */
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
    // 25 gives row 3; 20 gives row 2.
    return N % 10 == 0 ? N / 10 : N / 10 + 1;
}

int PresetButton(int N)
{
    return N % 10 == 0 ? 10 : N % 10;
}
