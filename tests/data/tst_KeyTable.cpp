/*
 * Tests the key-command table. It covers the mapping between tKeyCommand values and 1-based key
 * positions, finding commands by name in any case, which command a typed character picks in the
 * default key string, and the checks for repeated keys and a valid string. Position 33 has no
 * command, and several checks probe that gap.
 */
#include "data/KeyTable.h"

#include <QtTest>

class tst_KeyTable : public QObject {
    Q_OBJECT

private slots:
    void everyCommandRoundTrips();
    void positionsWithoutCommand();
    void names();
    void typedKeys_data();
    void typedKeys();
    void duplicateTestsCountPosition33();
};

void tst_KeyTable::everyCommandRoundTrips()
{
    // Enum index 32 has no command, so 38 commands across KeyStringLength indices means the key
    // string is 39 long.
    int commands = 0;
    for (int n = 0; n < KeyStringLength; ++n) {
        const auto cmd = static_cast<tKeyCommand>(n);
        if (n == 32) {
            QVERIFY(CommandName(cmd).isEmpty());
            continue;
        }
        ++commands;
        // The command at index n sits at position n+1, so the empty index 32 is position 33.
        QCOMPARE(CommandToKeyPos(cmd), n + 1);
        QCOMPARE(KeyPosToCommand(CommandToKeyPos(cmd)), cmd);
        QCOMPARE(CommandIndex(CommandName(cmd)), cmd);
        QCOMPARE(CommandIndex(CommandName(cmd).toUpper()), cmd);
    }
    QCOMPARE(commands, 38);
}

void tst_KeyTable::positionsWithoutCommand()
{
    // 0, the gap at 33, 40 (past the 39 positions) and numbers out of range all give cmNone.
    for (const int pos : {0, 33, 40, -1, 1000})
        QCOMPARE(KeyPosToCommand(pos), cmNone);
    QCOMPARE(KeyPosToCommand(1), cmVolumeUp);
    QCOMPARE(KeyPosToCommand(34), cmLoadScript);
    QCOMPARE(KeyPosToCommand(39), cmSignalStrenght);
}

void tst_KeyTable::names()
{
    QCOMPARE(CommandIndex(u"CMVOLUMEUP"), cmVolumeUp);
    // Matching ignores only case: the enum's own spelling is required, and a prefix does not
    // match.
    QCOMPARE(CommandIndex(u"cmSignalStrenght"), cmSignalStrenght);
    QCOMPARE(CommandIndex(u"cmVolume"), cmNone);
    QCOMPARE(CommandIndex(u"cmSignalStrength"), cmNone);
    QCOMPARE(CommandIndex(u""), cmNone);
    QCOMPARE(CommandName(cmMinimalVolBtnPre), QString("cmMinimalVolBtnPre"));
    QCOMPARE(CommandName(cmNone), QString());
}

void tst_KeyTable::typedKeys_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<int>("command");

    QTest::newRow("U") << QChar(u'U') << int(cmVolumeUp);
    QTest::newRow("u upper-cased") << QChar(u'u') << int(cmVolumeUp);
    // '7' is the 33rd character of the default string, the position with no command, so typing it
    // selects nothing.
    QTest::newRow("7 is position 33") << QChar(u'7') << int(cmNone);
    QTest::newRow("8") << QChar(u'8') << int(cmLoadScript);
    QTest::newRow("comma") << QChar(u',') << int(cmDecStep);
    QTest::newRow("F") << QChar(u'F') << int(cmSignalStrenght);
    QTest::newRow("not in the string") << QChar(u'#') << int(cmNone);
}

void tst_KeyTable::typedKeys()
{
    QFETCH(QChar, key);
    QFETCH(int, command);
    QCOMPARE(int(CommandOfTypedKey(key, DefaultKeys())), command);
}

void tst_KeyTable::duplicateTestsCountPosition33()
{
    const QString keys = DefaultKeys();
    QString fetched;
    GetDefaultKeys(fetched);
    QCOMPARE(fetched, QString("UD0XM-+,.SA<>!EIOPQJT123ZCRLYKH678945BF"));
    QVERIFY(IsValidKeyString(keys));

    // Returns the 1-based position of the key anywhere but the passed position, or 0. '7' at
    // position 33 counts as used even without a command.
    QCOMPARE(KeyUsedByOther(u'7', keys, 1), 33);
    QCOMPARE(KeyUsedByOther(u'7', keys, 33), 0);
    QCOMPARE(KeyUsedByOther(u'U', keys, 1), 0);
    QCOMPARE(KeyUsedByOther(u'U', keys, 5), 1);
    QCOMPARE(KeyUsedByOther(u'#', keys, 5), 0);

    QString withU = keys;
    // Index 32 is position 33; putting 'U' there repeats the key at position 1.
    withU[32] = u'U';
    QVERIFY(HasRepeatedKey(withU));
    QVERIFY(!IsValidKeyString(withU));
    QCOMPARE(KeyUsedByOther(u'U', withU, 1), 33);
    QVERIFY(!HasRepeatedKey(keys));
    // Only a string of exactly 39 characters is valid.
    QVERIFY(!IsValidKeyString(keys.left(38)));
    QVERIFY(!IsValidKeyString(keys + u'#'));
}

QTEST_GUILESS_MAIN(tst_KeyTable)
#include "tst_KeyTable.moc"
