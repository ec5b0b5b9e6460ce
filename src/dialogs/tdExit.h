#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class tdExit;
}

/// The exit question of the main window's close when the exit policy asks: keep the radio
/// playing in the background, switch it off, or do not exit. Its answer is the modal result;
/// what each answer does is the main window's.
class tdExit : public QDialog
{
    Q_OBJECT

public:
    /// The modal results: "&Yes", "&No", "Not &exit", and the close box.
    static constexpr int mrYes = 6;
    static constexpr int mrNo = 7;
    static constexpr int mrAbort = 3;
    static constexpr int mrCancel = 2;

    /// ForceMuteOnExit: the card's model must be switched off at exit (the serial
    /// receivers), so keeping it playing is not offered.
    explicit tdExit(bool ForceMuteOnExit, QWidget *parent = nullptr);
    ~tdExit() override;

    void reject() override;

protected:
    /// Escape answers nothing here: the user must choose.
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Ui::tdExit> ui;
};
