/*
 * Tests tTipOfTheDayForm, which reads one tip per line from TipFile and shows one in its Tip
 * label, and TTipOfTheDayDlg, which runs that form modally and carries ShowOnStart and OnShutdown.
 * Tips and LastIndex expose the loaded lines and the index on show. Random, when set, replaces the
 * generator and receives the exclusive bound of the draw. Fixture files are written into one
 * temporary directory for the whole run, and modal runs are answered from a zero-delay timer
 * through WhenShown.
 */
#include "data/TipsFile.h"
#include "dialogs/TTipOfTheDayDlg.h"
#include "dialogs/tTipOfTheDayForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {

// Answers the tip window once it is shown. Whatever the answer's checks found, the modal
// window is closed afterwards, so a failed check fails the test instead of hanging it.
void WhenShown(const std::function<void(tTipOfTheDayForm *)> &answer)
{
    // The zero delay makes the callback run only once Execute has entered its modal event loop.
    QTimer::singleShot(0, [answer] {
        auto *form = qobject_cast<tTipOfTheDayForm *>(QApplication::activeModalWidget());
        if (form)
            answer(form);
        // A failed QCOMPARE or QVERIFY returns early from answer. The still-visible modal is
        // closed here anyway, so Execute returns.
        if (auto *open = qobject_cast<QDialog *>(QApplication::activeModalWidget()); open && open->isVisible())
            open->done(QDialog::Rejected);
        // Checked only after closing, so a missing form fails the test instead of leaving a modal
        // loop running.
        QVERIFY(form);
    });
}

QString Text(const QWidget &form, const char *label)
{
    return form.findChild<QLabel *>(label)->text();
}

} // namespace

class tst_ttipoftheday : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void neverDrawsTheLastLineNorRepeats();
    void everyShippedTipCanBeDrawn();
    void fewTipsShowWithoutHanging_data();
    void fewTipsShowWithoutHanging();
    void unreadableFileSaysSorry_data();
    void unreadableFileSaysSorry();
    void checkBoxComesBackAfterOk();
    void onlyOkOrASessionEndCloseIt();
    void windowHasItsSizeAndRoomForEachControl();

private:
    QString WriteTips(const QString &name, const QByteArray &bytes);
    // One directory serves the whole run, and WriteTips overwrites a file written earlier under
    // the same name.
    QTemporaryDir fDir;
};

// About 375 x 218, the tip in its 225 x 65 area, and no control over another.
void tst_ttipoftheday::windowHasItsSizeAndRoomForEachControl()
{
    tTipOfTheDayForm form;
    form.TipFile = WriteTips("long.txt", QByteArray("A tip long enough to wrap over several lines of the tip area, "
                                                    "and then some more words.\nsecond\n"));
    form.show();
    // Besides the fixed 375 x 218 size, the window's minimum and maximum equal that size, both on
    // the widget and on its native window handle.
    QCOMPARE(form.size(), QSize(375, 218));
    // A fixed size the window manager sees (minimum = maximum), and no button to maximise it.
    QCOMPARE(form.minimumSize(), form.size());
    QCOMPARE(form.maximumSize(), form.size());
    QVERIFY(form.windowHandle());
    QCOMPARE(form.windowHandle()->minimumSize(), form.size());
    QCOMPARE(form.windowHandle()->maximumSize(), form.size());
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(form.findChild<QLabel *>("Tip")->size(), QSize(225, 65));
    QList<QWidget *> parts;
    // Bevel, OKBtn, NextBtn and ShowOnStartup must each lie inside the window and overlap none of
    // the others, checked pair by pair.
    for (const char *name : {"Bevel", "OKBtn", "NextBtn", "ShowOnStartup"})
        parts << form.findChild<QWidget *>(name);
    for (int i = 0; i < parts.size(); ++i) {
        QVERIFY(form.rect().contains(parts[i]->geometry()));
        for (int j = i + 1; j < parts.size(); ++j)
            QVERIFY2(!parts[i]->geometry().intersects(parts[j]->geometry()),
                     qPrintable(parts[i]->objectName() + QStringLiteral(" over ") + parts[j]->objectName()));
    }
    auto *bevel = form.findChild<QWidget *>("Bevel");
    for (const char *name : {"BulbImage", "DiduKnow", "Tip"}) {
        const QWidget *w = form.findChild<QWidget *>(name);
        // Each child's rectangle is mapped into Bevel's coordinates before the containment check.
        QVERIFY2(bevel->rect().contains(QRect(w->mapTo(bevel, QPoint(0, 0)), w->size())), name);
    }
    // The DiduKnow label must be at least as wide as its text needs.
    QVERIFY(form.findChild<QLabel *>("DiduKnow")->sizeHint().width()
            <= form.findChild<QLabel *>("DiduKnow")->width());
}

QString tst_ttipoftheday::WriteTips(const QString &name, const QByteArray &bytes)
{
    const QString path = fDir.filePath(name);
    QFile file(path);
    // A short write aborts the run as well as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the tips fixture");
    return path;
}

void tst_ttipoftheday::initTestCase()
{
    // Runs before every test, so WriteTips always has a directory to write into.
    QVERIFY(fDir.isValid());
}

void tst_ttipoftheday::neverDrawsTheLastLineNorRepeats()
{
    const QString file = WriteTips("five.txt", "one\ntwo\nthree\nfour\nfive\n");
    for (const bool ownGenerator : {false, true}) {
        tTipOfTheDayForm form;
        form.TipFile = file;
        // The forced generator always returns the top of the draw's range. With it, the shown tips
        // alternate between three and four only. The form's own generator reaches all four
        // drawable tips within 60 clicks.
        if (!ownGenerator)   // always the top of the range: the last line is next to it
            form.Random = [](int bound) { return bound - 1; };
        form.show();
        auto *next = form.findChild<QPushButton *>("NextBtn");
        QVERIFY(next->isEnabled());
        QSet<QString> seen;
        QString shown = Text(form, "Tip");
        for (int i = 0; i < 60; ++i) {
            QVERIFY(shown != QLatin1String("five"));
            // The displayed tip is always Tips at LastIndex, so LastIndex tracks every Next.
            QCOMPARE(form.Tips.at(form.LastIndex), shown);
            seen << shown;
            next->click();
            // Each Next must show a tip different from the one before.
            QVERIFY2(Text(form, "Tip") != shown, "Next Tip showed the same tip again");
            shown = Text(form, "Tip");
        }
        if (ownGenerator)
            QCOMPARE(seen, (QSet<QString>{"one", "two", "three", "four"}));
        else
            QCOMPARE(seen, (QSet<QString>{"three", "four"}));
    }
}

void tst_ttipoftheday::everyShippedTipCanBeDrawn()
{
    // The rule never draws the last line: the shipped file ends in an empty
    // one, so that every tip can come up.
    const QString shipped = QFINDTESTDATA("../../src/resources/Korvalo.txt");
    QVERIFY(!shipped.isEmpty());
    QStringList lines;
    QVERIFY(ReadTips(shipped, lines));
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines.last(), QString());
    QSet<QString> drawn;
    // For every line but the last, Random is forced to return i and records the bound it was
    // given. The bound equals the line count minus 1, so a 10-line file gives bound 9 and indexes
    // 0 to 8.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        QVERIFY2(!lines[i].trimmed().isEmpty(), "an empty tip");
        tTipOfTheDayForm form;
        form.TipFile = shipped;
        int bound = 0;
        form.Random = [i, &bound](int b) {
            bound = b;
            return i;
        };
        form.show();
        QCOMPARE(bound, int(lines.size()) - 1);
        QCOMPARE(Text(form, "Tip"), lines[i]);
        drawn << lines[i];
    }
    // A set as large as the number of drawn lines means no tip appears twice in the file.
    QCOMPARE(drawn.size(), int(lines.size()) - 1); // each tip once: no tip twice in the file
}

void tst_ttipoftheday::fewTipsShowWithoutHanging_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("nextEnabled");
    // Lines split on \n, \r\n and \r alike. A single line is shown and Next is disabled. With two
    // lines, only the first can be drawn. With three, a or b is shown and Next is enabled.
    QTest::newRow("one line") << QByteArray("only tip") << QStringList{"only tip"} << false;
    QTest::newRow("two lines") << QByteArray("first\r\nsecond") << QStringList{"first"} << false;
    QTest::newRow("three lines") << QByteArray("a\rb\rc") << QStringList{"a", "b"} << true;
}

void tst_ttipoftheday::fewTipsShowWithoutHanging()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, shown);
    QFETCH(bool, nextEnabled);
    tTipOfTheDayForm form;
    form.TipFile = WriteTips("few.txt", bytes);
    form.show();
    QCOMPARE(Text(form, "DiduKnow"), QStringLiteral("Did you know that..."));
    QVERIFY(shown.contains(Text(form, "Tip")));
    auto *next = form.findChild<QPushButton *>("NextBtn");
    QCOMPARE(next->isEnabled(), nextEnabled);
    // Clicking a disabled Next changes nothing, so the tip still belongs to the same set.
    next->click();
    QVERIFY(shown.contains(Text(form, "Tip")));
}

void tst_ttipoftheday::unreadableFileSaysSorry_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
}

void tst_ttipoftheday::unreadableFileSaysSorry()
{
    QFETCH(bool, exists);
    tTipOfTheDayForm form;
    // An empty file and a missing path both give the sorry texts. The missing path contains
    // markup.
    form.TipFile = exists ? WriteTips("Korvalo.txt", "") : fDir.filePath("<b>none</b>.txt");
    form.show();
    QCOMPARE(Text(form, "DiduKnow"), QStringLiteral("Sorry, no tips avalaible."));
    QCOMPARE(Text(form, "Tip"), QStringLiteral("The file where the tips are stored (") + form.TipFile
                                    + QStringLiteral(") is unreadable or missing"));
    // Plain text makes the path show exactly as written instead of being read as HTML.
    QCOMPARE(form.findChild<QLabel *>("Tip")->textFormat(), Qt::PlainText);
    QVERIFY(!form.findChild<QPushButton *>("NextBtn")->isEnabled());
    // OK stays usable so the window can still be closed.
    QVERIFY(form.findChild<QPushButton *>("OKBtn")->isEnabled());
    QVERIFY(!form.grab().isNull());   // it paints
}

void tst_ttipoftheday::checkBoxComesBackAfterOk()
{
    TTipOfTheDayDlg tod;
    // TipFile starts empty, and ProgramTipFile names a Korvalo.txt file.
    QVERIFY(tod.TipFile.isEmpty());
    QVERIFY(TTipOfTheDayDlg::ProgramTipFile().endsWith(QLatin1String("/Korvalo.txt")));
    tod.TipFile = WriteTips("tips.txt", "A tip that runs long enough to be wrapped over more "
                                        "than one line of the window\nAnother tip\n");
    tod.ShowOnStart = true;
    WhenShown([](tTipOfTheDayForm *form) {
        auto *box = form->findChild<QCheckBox *>("ShowOnStartup");
        QCOMPARE(box->text(), QStringLiteral("Show Tips at Startup"));
        QVERIFY(box->isChecked());
        // Unchecking the box and pressing OK makes ShowOnStart false after Execute returns.
        box->click();
        QTest::mouseClick(form->findChild<QPushButton *>("OKBtn"), Qt::LeftButton);
    });
    tod.Execute();
    QVERIFY(!tod.ShowOnStart);

    WhenShown([](tTipOfTheDayForm *form) {
        QVERIFY(!form->findChild<QCheckBox *>("ShowOnStartup")->isChecked());
        QVERIFY(form->findChild<QPushButton *>("OKBtn")->isDefault());
        // Return triggers OK because it is the default button. The box opened unchecked, so
        // ShowOnStart stays false.
        QTest::keyClick(form, Qt::Key_Return);
    });
    tod.Execute();
    QVERIFY(!tod.ShowOnStart);
}

void tst_ttipoftheday::onlyOkOrASessionEndCloseIt()
{
    TTipOfTheDayDlg tod;
    tod.TipFile = WriteTips("tips.txt", "one\ntwo\n");
    QList<QObject *> senders;
    tod.OnShutdown = [&senders](QObject *sender) { senders << sender; };
    WhenShown([&senders](tTipOfTheDayForm *form) {
        QCOMPARE(form->windowTitle(), QStringLiteral("Tip of the Day"));
        QVERIFY(!(form->windowFlags() & Qt::WindowCloseButtonHint));
        // Escape and close() both leave the form shown, and neither calls OnShutdown.
        QTest::keyClick(form, Qt::Key_Escape);
        form->close();
        QVERIFY(form->isVisible());
        QVERIFY(senders.isEmpty());
        // A session end hides the form, sets SessionEnding and calls OnShutdown once with the form
        // as sender.
        form->WMQueryEndSession();
        QVERIFY(!form->isVisible());
        QVERIFY(form->SessionEnding);
        QCOMPARE(senders, QList<QObject *>{form});
    });
    tod.Execute();
    // Execute adds no second OnShutdown call after it returns.
    QCOMPARE(senders.size(), 1);
}

QTEST_MAIN(tst_ttipoftheday)
#include "tst_ttipoftheday.moc"
