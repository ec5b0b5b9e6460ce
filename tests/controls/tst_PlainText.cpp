#include "controls/PlainText.h"

#include <QAction>
#include <QTest>
#include <QTextDocument>

namespace {

// What a widget that guesses the format (a tool tip, a message box) shows of Text.
QString ShownByAutoFormat(const QString &Text)
{
    if (!Qt::mightBeRichText(Text))
        return Text;
    QTextDocument document;
    document.setHtml(Text);
    return document.toPlainText();
}

} // namespace

/// Names from files shown as typed: in hints and messages, and in menu captions.
class TestPlainText : public QObject
{
    Q_OBJECT

private slots:
    void hintsShowTheTextAsTyped_data();
    void hintsShowTheTextAsTyped();
    void menusShowTheTextAsTyped_data();
    void menusShowTheTextAsTyped();
};

void TestPlainText::hintsShowTheTextAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Radio One (87.5 MHz)";
    QTest::newRow("ampersand") << "Rock & Roll";
    QTest::newRow("markup") << "<b>Rock</b> & Roll";
    QTest::newRow("markup with two blanks") << "<i>Jazz</i>  FM";
    QTest::newRow("entity") << "<p>Caf&eacute;</p>";
    QTest::newRow("empty") << "";
}

void TestPlainText::hintsShowTheTextAsTyped()
{
    QFETCH(QString, text);
    const QString hint = PlainTextForDisplay(text);
    QCOMPARE(ShownByAutoFormat(hint), text);
    // Text Qt would show as typed anyway is left alone (a tray may not take markup).
    if (!Qt::mightBeRichText(text))
        QCOMPARE(hint, text);
}

void TestPlainText::menusShowTheTextAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Radio One" << "Radio One";
    QTest::newRow("ampersand") << "Rock & Roll" << "Rock & Roll";
    QTest::newRow("two ampersands") << "A&&B" << "A&&B";
    // A tab would start the shortcut column: the rest would stand at the right edge.
    QTest::newRow("tab") << "Rock\tNews" << "Rock News";
    QTest::newRow("tab and ampersand") << "A & B\tNews" << "A & B News";
}

void TestPlainText::menusShowTheTextAsTyped()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    const QString caption = PlainTextForMenu(name);
    QVERIFY(!caption.contains(u'\t'));
    // A menu shows the caption without its mnemonic marks.
    QAction action(caption);
    QCOMPARE(action.iconText(), shown);
}

QTEST_MAIN(TestPlainText)
#include "tst_PlainText.moc"
