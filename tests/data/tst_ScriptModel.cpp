/*
 * Tests the action model. zAction::Create builds each kind's default details from a time and the
 * card's band and stereo state, and tScript copies behave as independent values.
 */
#include "data/tScript.h"

#include <QtTest>

class tst_ScriptModel : public QObject {
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void scriptsAreValues();
};

void tst_ScriptModel::defaults_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("cardBand");
    QTest::addColumn<bool>("cardStereo");
    // Kind and band are plain integers so a row can pass a number outside the enum, as the no-kind
    // row does with 9.
    QTest::addColumn<zAction>("expected");

    const QTime t(7, 15);
    QTest::newRow("mute on") << int(akMuteOn) << int(bFM) << true << zAction{t, zMuteOn{}};
    QTest::newRow("mute off") << int(akMuteOff) << int(bFM) << true << zAction{t, zMuteOff{}};
    QTest::newRow("beep") << int(akBeep) << int(bFM) << true << zAction{t, zBeep{1, 5000, 300}};
    QTest::newRow("volume") << int(akVolume) << int(bFM) << true << zAction{t, zVolume{0}};
    // A jump takes band and stereo from the card and starts at that band's default, 0.531 on AM
    // and 76.0 on FM.
    QTest::newRow("jump on AM") << int(akJumpTo) << int(bAM) << false << zAction{t, zJumpTo{0.531, bAM, false}};
    QTest::newRow("jump on FM") << int(akJumpTo) << int(bFM) << true << zAction{t, zJumpTo{76.0, bFM, true}};
    QTest::newRow("preset") << int(akPreset) << int(bAM) << true << zAction{t, zPreset{0, true}};
    QTest::newRow("off") << int(akOff) << int(bFM) << false << zAction{t, zOff{}};
    QTest::newRow("no kind") << 9 << int(bFM) << false << zAction{t, std::monostate{}};
}

void tst_ScriptModel::defaults()
{
    QFETCH(int, kind);
    QFETCH(int, cardBand);
    QFETCH(bool, cardStereo);
    QFETCH(zAction, expected);

    const zAction action = zAction::Create(tActionKind(kind), QTime(7, 15), {tBand(cardBand), cardStereo});
    QVERIFY(action == expected);
    // Any kind past akOff must report akNone.
    QCOMPARE(int(action.Kind()), kind <= akOff ? kind : int(akNone));
}

void tst_ScriptModel::scriptsAreValues()
{
    tScript running;
    running.Title = "Weekday";
    running.Actions.push_back(zAction::Create(akBeep, QTime(7, 0), {}));
    running.Actions.push_back(zAction::Create(akPreset, QTime(8, 0), {}));

    // The editor works on a copy and hands it back on OK.
    tScript edited = running;
    // As<T>() points into the held details, or is nullptr when another kind is held, so writing
    // through it edits the action in place.
    edited.Actions[0].As<zBeep>()->Count = 3;
    edited.Actions.pop_back();
    QCOMPARE(running.Actions.size(), std::size_t(2));
    // std::uint8_t because QCOMPARE needs both sides of one type, and Count has this type.
    QCOMPARE(running.Actions[0].As<zBeep>()->Count, std::uint8_t(1));
    QVERIFY(running.Actions[0].As<zVolume>() == nullptr);

    running = std::move(edited);
    QCOMPARE(running.Actions.size(), std::size_t(1));
    QCOMPARE(running.Actions[0].As<zBeep>()->Count, std::uint8_t(3));
}

QTEST_GUILESS_MAIN(tst_ScriptModel)
#include "tst_ScriptModel.moc"
