#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class tdGiveIO;
}

/// The start-up warning shown when an I/O-port card is configured and the
/// program cannot get access to its ports; "Continue" closes it and start-up
/// then ends the program.
class tdGiveIO : public QDialog
{
    Q_OBJECT

public:
    explicit tdGiveIO(QWidget *parent = nullptr);
    ~tdGiveIO() override;

private:
    std::unique_ptr<Ui::tdGiveIO> ui;
};
