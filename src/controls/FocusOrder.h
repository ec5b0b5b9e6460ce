#pragma once

#include <functional>

class QWidget;

/// Runs Make, which makes widgets inside Container, and gives the ones that take the focus their
/// place in the window's focus chain. Qt puts widgets made after the rest of a window last in its
/// chain; here they go just before the first widget that follows Container in the window's tree
/// (its widgets in the order they were made, which is the chain a window made at once has), so
/// that Tab visits them as if they had been made with Container.
void MakeInFocusOrder(QWidget &Container, const std::function<void()> &Make);
