#include "radio/RadioUnits.h"

QString FrequencyText(double, double, double, QChar) { return {}; }
QString FrequencyText(double, double, double) { return {}; }
QChar SystemDecimalSeparator() { return QLatin1Char('.'); }
double RoundFrequency(double F, double, double, double) { return F; }
std::int32_t ModelCount() { return 8; }
std::int32_t ModelToNumber(tModel Model) { return Model + 1; }
tModel NumberToModel(std::int32_t) { return mRadioTrack; }
bool ModelNeedsPorts(std::int32_t) { return false; }
std::int32_t VolumeLineToNumber(tVolumeLine Line) { return Line; }
tVolumeLine NumberToVolumeLine(std::int32_t) { return vlNative; }
QString BandLetter(tBand) { return {}; }
tBand LetterToBand(const QString &) { return bFM; }
int ComPortIndex(int ComNumber) { return ComNumber - 1; }
bool ComPortExists(int) { return false; }
