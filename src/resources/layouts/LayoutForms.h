#pragma once

#include <QWidget>

#include <memory>

// The six stored layout forms TStyle0..TStyle5 of the main window. Each is a window of the
// size of its layout's client area holding controls with the main window's names at the
// places that layout gives them; it is created, read by name and thrown away, never shown.

/// Number of layout forms.
inline constexpr int LayoutFormCount = 6;

/// Form TStyle<number>, 0..5, not shown; nullptr for any other number.
std::unique_ptr<QWidget> CreateLayoutForm(int number);
