/*
 * Tests ReadTips, which fills a string list with the lines of a text file. Each case writes raw
 * bytes into a temporary folder through WriteTips, passes the path to ReadTips and compares the
 * list it gives back. The data-driven case pins how line ends, empty lines and a leading byte
 * order mark split the text. The other case checks mixed encodings, and that a missing, empty,
 * folder or oversized path returns false.
 */
#include "data/TipsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_TipsFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void splitsLinesAtEveryLineEnd_data();
    void splitsLinesAtEveryLineEnd();
    void readsTheFileOrRefusesIt();

private:
    // Writes the bytes to name inside fDir and returns the path. WriteOnly truncates, so every
    // data row can reuse lines.txt. A failed open or a short write stops the whole run through
    // qFatal.
    QString WriteTips(const QString &name, const QByteArray &bytes);
    QTemporaryDir fDir;
};

QString tst_TipsFile::WriteTips(const QString &name, const QByteArray &bytes)
{
    const QString path = fDir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the tips fixture");
    return path;
}

void tst_TipsFile::initTestCase()
{
    QVERIFY(fDir.isValid());
}

void tst_TipsFile::splitsLinesAtEveryLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("all three line ends") << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
    // A line end closes the line before it and opens no new one, so "a\n" gives one line and
    // "\r\n" alone gives a single empty line.
    QTest::newRow("final line end") << QByteArray("a\n") << QStringList{"a"};
    QTest::newRow("empty line counts") << QByteArray("a\n\nb") << QStringList{"a", "", "b"};
    QTest::newRow("CR CR is two lines") << QByteArray("a\r\rb") << QStringList{"a", "", "b"};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("a lone line end") << QByteArray("\r\n") << QStringList{""};
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF" "a\n") << QStringList{"a"};
}

void tst_TipsFile::splitsLinesAtEveryLineEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QStringList tips;
    QVERIFY(ReadTips(WriteTips("lines.txt", bytes), tips));
    QCOMPARE(tips, lines);
}

void tst_TipsFile::readsTheFileOrRefusesIt()
{
    // The list starts with a stale entry, so the comparison below shows that a successful read
    // replaces the list instead of appending to it.
    QStringList tips{"stale"};
    // Each line in its own encoding.
    QVERIFY(ReadTips(WriteTips("mixed.txt", "Caf\xe9 tip\r\nsecond\r\nGr\xc3\xbc\xc3\x9f dich"), tips));
    QCOMPARE(tips, (QStringList{QStringLiteral("Caf\u00e9 tip"), "second", QStringLiteral("Gr\u00fc\u00df dich")}));
    // A failed read leaves the list empty; it does not keep the three lines from the read before.
    QVERIFY(!ReadTips(fDir.filePath("missing.txt"), tips));
    QVERIFY(tips.isEmpty());
    QVERIFY(!ReadTips(WriteTips("empty.txt", ""), tips));
    QVERIFY(!ReadTips(fDir.path(), tips));   // a folder is no file
    QVERIFY(!ReadTips(WriteTips("huge.txt", QByteArray(1024 * 1024 + 1, 'x')), tips));
}

QTEST_GUILESS_MAIN(tst_TipsFile)

#include "tst_tipsfile.moc"
