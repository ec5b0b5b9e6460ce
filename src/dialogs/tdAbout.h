#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class tdAbout;
}

/// The about box: the program's icon, name and version. The main window hands it the
/// program's version number and release date.
class tdAbout : public QDialog
{
    Q_OBJECT

public:
    tdAbout(const QString &Version, const QString &ReleaseDate, QWidget *parent = nullptr);
    ~tdAbout() override;

private:
    std::unique_ptr<Ui::tdAbout> ui;
};
