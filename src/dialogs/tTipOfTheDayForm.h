#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Ui {
class tTipOfTheDayForm;
}

/// The "Tip of the Day" window: one line of the tips file drawn at random, "Next Tip" for
/// another, and the "Show Tips at Startup" box. Run by TTipOfTheDayDlg, which hands it the file
/// and the shutdown event and reads the box back.
class tTipOfTheDayForm : public QDialog
{
    Q_OBJECT

public:
    /// Draws a whole number uniformly from 0..Bound-1 (Bound >= 1).
    using tRandom = std::function<int(int Bound)>;
    /// Fired with the form when the desktop session ends while the window is open.
    using tShutdown = std::function<void(QObject *Sender)>;

    explicit tTipOfTheDayForm(QWidget *parent = nullptr);
    ~tTipOfTheDayForm() override;

    QString TipFile;
    tShutdown OnShutdown;
    /// The generator; by default the application's, seeded once.
    tRandom Random;

    /// The lines of the tips file, read when the window is shown.
    QStringList Tips;
    /// Index in Tips of the tip shown; -1 when none is.
    int LastIndex = -1;
    /// The desktop session is ending.
    bool SessionEnding = false;

    bool ShowOnStartup() const;
    void SetShowOnStartup(bool Show);

    /// The desktop asks whether the session may end: the window closes and OnShutdown fires.
    void WMQueryEndSession();

    /// The window has no close box and takes no Escape: only OK or a session end close it.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void NextBtnClick();
    void OKBtnClick();
    void FormCloseQuery();
    int Draw(int Bound) const;
    int DrawableCount() const;
    void ShowTip(int Index);

    std::unique_ptr<Ui::tTipOfTheDayForm> ui;
    bool fShutdownFired = false;
};
