#pragma once

#include <QColor>
#include <QString>

#include <initializer_list>

class TDisplay;

/// The editors' dot-matrix readout (organizer and presets editor): square
/// 5x7 dots with segment width 5 on a black panel, unlit dots invisible.
/// The lit colours are each editor's own.
void StyleEditorReadout(std::initializer_list<TDisplay *> Digits);

/// The lit colour of the editors' digits, labels and decimal point: aqua, or red
/// while the frequency lies outside the card's band.
QColor EditorDigitColour(bool OutOfRange = false);

/// How many scale labels the editors' tuner panel shows under its slider: 12 on
/// AM, 9 on FM.
int EditorScaleCount(bool AM);
/// Scale label I (0-based): AM 531 to 1620 kHz, FM 76 to 108 MHz; empty past
/// the band's last label.
QString EditorScaleLabel(bool AM, int I);
/// The frequency scale label I names, in kHz (the sliders' unit); 0 past the band's last label.
int EditorScaleValue(bool AM, int I);
