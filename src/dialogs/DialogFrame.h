#pragma once

class QDialog;

/// The frame of the small dialogs: a dialog frame with only a close box, its size fixed to
/// what its layout asks, centred on the screen.
void SetFixedDialogFrame(QDialog &Dialog);
