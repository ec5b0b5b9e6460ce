#pragma once

class QColor;
class QWidget;

/// The colour a widget writes its text in (its palette's WindowText), its other colours kept.
void SetTextColour(QWidget *Widget, const QColor &Colour);
/// The colour a widget's background is filled with when it fills it (its palette's Window).
void SetFillColour(QWidget *Widget, const QColor &Colour);
