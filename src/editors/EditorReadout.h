#pragma once

#include <initializer_list>

class TDisplay;

/// The editors' dot-matrix readout (organizer and presets editor): square
/// 5x7 dots with segment width 5 on a black panel, unlit dots invisible.
/// The lit colours are each editor's own.
void StyleEditorReadout(std::initializer_list<TDisplay *> Digits);
