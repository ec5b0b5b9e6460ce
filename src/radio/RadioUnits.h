#pragma once

#include "radio/RadioTypes.h"

#include <QChar>
#include <QString>

#include <cstdint>

/// Unit-level helpers of the radio card that need no card: the frequency text
/// and grid, and the settings-file forms of models, volume routes and bands.

/// The system's decimal separator as the frequency texts use it ('.' when the
/// system's is neither ',' nor '.').
QChar SystemDecimalSeparator();

/// The "000.000" text of a frequency in MHz, not clamped to a band: at least
/// three integer digits, the separator Sep, three decimals rounded halves away
/// from zero (87.5 gives 087.500, 0.531 gives 000.531). The one place that
/// writes this text: files, readouts and the "same frequency" test use it. A
/// value that is not finite is written as 0; one too large to scale is capped,
/// so the text is always digits.
QString FormatFrequency(double MHz, QChar Sep = SystemDecimalSeparator());
/// The "0.000" text of a frequency in MHz: FormatFrequency's text without
/// its leading zeros (87.5 gives 87.500, 0.531 gives 0.531), as the editors'
/// slider hints show it.
QString MHzText(double MHz);
/// F clamped to [Min, Max] (NaN gives Min) and written as FormatFrequency does.
QString FrequencyText(double F, double Min, double Max, QChar DecimalSeparator);
/// The same with the system's decimal separator.
QString FrequencyText(double F, double Min, double Max);
/// A frequency as people read it: AM as the whole number of kHz with " kHz"
/// (1080 kHz), FM as the "000.000" text with the system's separator and its
/// leading and trailing zeros removed, with " MHz" (87.5 MHz, 100. MHz).
QString PeopleFrequencyText(double Frequency, tBand Band);

/// Round as the cards and windows mean it: to the nearest whole number, halves
/// to the even neighbour (0.5 gives 0, 1.5 and 2.5 give 2). NaN gives 0 and a
/// value outside int's range gives the nearest end of that range.
int RoundHalfToEven(double X);

/// F clamped to [Min, Max] and snapped to the grid Min + k * Step, k rounded
/// halves to even. A Step of 0 or less gives the clamped value.
double RoundFrequency(double F, double Step, double Min, double Max);

/// Number of receiver models: 8.
std::int32_t ModelCount();
/// The settings-file form 1..8 of a model.
std::int32_t ModelToNumber(tModel Model);
/// 2..8 give the model of ordinal n - 1; every other number gives mRadioTrack.
tModel NumberToModel(std::int32_t Number);
/// True for the settings-file numbers of the four I/O-port cards (1, 2, 7, 8).
bool ModelNeedsPorts(std::int32_t Number);
/// The settings-file form 0..4 of a volume route.
std::int32_t VolumeLineToNumber(tVolumeLine Line);
/// 0..4 give their route; every other number gives vlNative.
tVolumeLine NumberToVolumeLine(std::int32_t Number);
/// "K" for AM, "M" for FM.
QString BandLetter(tBand Band);
/// bAM when the first character, upper-cased, is 'K'; bFM for anything else.
tBand LetterToBand(const QString &Text);
/// COM number n (1..16) as a serial-port number: n - 1.
int ComPortIndex(int ComNumber);
/// COMn can be opened exclusively right now; a port held by another program
/// or by this program counts as absent. Any error of the probe gives false.
bool ComPortExists(int ComNumber);

/// The eight models' records as a new radio card holds them.
tDevCaps StandardDevCaps();
