#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class tdCannotStart;
}

/// The start-up warning shown when the system cannot run the program; its
/// only button, "Continue", closes it and start-up then ends the program.
class tdCannotStart : public QDialog
{
    Q_OBJECT

public:
    explicit tdCannotStart(QWidget *parent = nullptr);
    ~tdCannotStart() override;

private:
    std::unique_ptr<Ui::tdCannotStart> ui;
};
