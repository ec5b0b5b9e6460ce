/*
 * Tests the numeric edit at two levels. Data tables drive the free functions filterFloatKey,
 * formatFloatText and parseFloatText directly. EditWindow puts the widget in a real window, so
 * focus changes, typed keys and bound setters go through the event loop. Before each test, init
 * installs a message replacement that records each user message's text and form and answers Ok.
 * cleanup drops that replacement and clears the default separator, so no test leaks state into the
 * next. Widget tests must pass showAndFocus before they rely on any focus-driven behaviour.
 */
#include "controls/TFloatEdit.h"

#include "controls/MessageService.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

// Lets FloatEditState be a QTest data column type, which keyFilter_data needs for its before and
// after columns.
Q_DECLARE_METATYPE(FloatEditState)

namespace {

/// A window holding the edit under test and a second control to move the focus to.
struct EditWindow
{
    // Owns the edit and the other control as children, so both are deleted with it at the end of
    // each test.
    QWidget window;
    TFloatEdit *edit = nullptr;
    QLineEdit *other = nullptr;

    // The default separator is set before the edit is constructed; validValueIsFormattedOnLeave
    // checks that the new edit reports it as its own.
    explicit EditWindow(QChar separator = '.')
    {
        TFloatEdit::setDefaultDecimalSeparator(separator);
        auto *layout = new QVBoxLayout(&window);
        edit = new TFloatEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // As the frequency fields are set up: digits, value, then the band's range.
        edit->setDigits(3);
        edit->setRange(76.0, 108.0);
        // 87.5 is the value every leave test expects back, shown as 87.500 with three digits.
        edit->setValue(87.5);
    }

    // Returns false if the window never becomes active or the edit doesn't get the focus, so
    // callers wrap it in QVERIFY.
    bool showAndFocus()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        edit->setFocus(Qt::TabFocusReason);
        // With the whole text selected, the first typed key replaces it, as when 100 replaces
        // 87.500 in escapeRestoresAndEnterFires.
        edit->selectAll();
        return edit->hasFocus();
    }

    // Callers compare the text as soon as this returns, so the focus-out handling has to have run
    // by then. The focus coming back to the edit is still polled with QTRY_VERIFY.
    void leave()
    {
        other->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

} // namespace

/// The numeric edit: its key filter, number text, bounds and the check on leaving.
class TestTFloatEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keyFilter_data();
    void keyFilter();
    void formatting_data();
    void formatting();
    void parsing_data();
    void parsing();

    void outOfRangeRestoresOnLeave_data();
    void outOfRangeRestoresOnLeave();
    void validValueIsFormattedOnLeave_data();
    void validValueIsFormattedOnLeave();
    void focusTrapDoesNotLoop();
    void otherWindowsAndMenusAreNoExit_data();
    void otherWindowsAndMenusAreNoExit();
    void typingGoesThroughTheFilter();
    void escapeRestoresAndEnterFires();
    void boundSetters();
    void valueOfPartialTexts_data();
    void valueOfPartialTexts();

private:
    // Texts of every message raised since init. Tests compare it with the expected list, which is
    // empty when the edit must stay silent.
    QStringList m_messages;
    QStringList m_forms; ///< caption, icon, buttons and beep of each message
    // Holds the message replacement for one test; cleanup resets it.
    std::optional<MessageService::Replacement> m_answerer;
};

void TestTFloatEdit::init()
{
    m_messages.clear();
    m_forms.clear();
    // The answerer records each message and answers Ok, so no test waits for user input.
    m_answerer.emplace([this](QWidget *, const UserMessage &message) {
        m_messages << message.Text;
        // Beep comes last in the form, which gives the trailing 1 that boundSetters expects.
        m_forms << QStringLiteral("%1|%2|%3|%4")
                       .arg(message.Caption)
                       .arg(int(message.Icon))
                       .arg(int(message.Buttons))
                       .arg(message.Beep);
        return MessageAnswer::Ok;
    });
}

void TestTFloatEdit::cleanup()
{
    m_answerer.reset();
    // A null QChar keeps the separator set by EditWindow from carrying over into the next test.
    TFloatEdit::setDefaultDecimalSeparator(QChar());
}

void TestTFloatEdit::keyFilter_data()
{
    // Each row gives the text and selection before a key, the key, the filter settings and the
    // expected state after it. A refused key leaves the state unchanged.
    QTest::addColumn<FloatEditState>("before");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("min");
    QTest::addColumn<FloatEditState>("after");

    using S = FloatEditState;
    const QChar dot('.'), comma(',');
    // A separator on empty text becomes 0.0 with its last 0 selected (start 2, length 1). The next
    // row shows why: a typed 7 overwrites that 0, giving 0.7 with the caret at 3.
    QTest::newRow("separator alone grows into 0.0") << S{"", 0, 0} << dot << dot << 3 << 76.0 << S{"0.0", 2, 1};
    QTest::newRow("then a digit replaces the last 0") << S{"0.0", 2, 1} << QChar('7') << dot << 3 << 76.0 << S{"0.7", 3, 0};
    QTest::newRow("separator over the whole text") << S{"9.8", 0, 3} << dot << dot << 3 << 0.0 << S{"0.0", 2, 1};
    QTest::newRow("comma separator alone") << S{"", 0, 0} << comma << comma << 3 << 0.0 << S{"0,0", 2, 1};
    // A minus is accepted only when Min is below 0. At Min 0 it is refused; at Min -10 it passes
    // in the rows that follow.
    QTest::newRow("minus refused at Min 0") << S{"", 0, 0} << QChar('-') << dot << 3 << 0.0 << S{"", 0, 0};
    // A minus alone becomes -0 with the 0 selected, so the next digit replaces it and gives -5.
    QTest::newRow("minus alone grows into -0") << S{"", 0, 0} << QChar('-') << dot << 3 << -10.0 << S{"-0", 1, 1};
    QTest::newRow("then a digit replaces the 0") << S{"-0", 1, 1} << QChar('5') << dot << 3 << -10.0 << S{"-5", 2, 0};
    QTest::newRow("minus in front") << S{"5", 0, 0} << QChar('-') << dot << 3 << -10.0 << S{"-5", 1, 0};
    // A minus is allowed only at position 0 and only once, unless it replaces a selected old
    // minus.
    QTest::newRow("minus not in front") << S{"12", 1, 0} << QChar('-') << dot << 3 << -10.0 << S{"12", 1, 0};
    QTest::newRow("second minus") << S{"-12", 0, 0} << QChar('-') << dot << 3 << -10.0 << S{"-12", 0, 0};
    QTest::newRow("minus over the old minus") << S{"-12", 0, 1} << QChar('-') << dot << 3 << -10.0 << S{"-12", 1, 0};
    // The minus position is checked only when a minus is typed. A digit typed in front of an
    // existing minus passes and leaves 3-5, which parseFloatText rejects.
    QTest::newRow("digit before a minus passes") << S{"-5", 0, 0} << QChar('3') << dot << 3 << -10.0 << S{"3-5", 1, 0};
    // Digits caps the decimals: a fourth decimal is refused. In the later rows, a digit left of
    // the separator or one replacing a selected decimal is still accepted.
    QTest::newRow("fourth decimal") << S{"98.500", 6, 0} << QChar('1') << dot << 3 << 76.0 << S{"98.500", 6, 0};
    QTest::newRow("third decimal") << S{"98.50", 5, 0} << QChar('0') << dot << 3 << 76.0 << S{"98.500", 6, 0};
    QTest::newRow("digit before full decimals") << S{"9.999", 0, 0} << QChar('1') << dot << 3 << 0.0 << S{"19.999", 1, 0};
    QTest::newRow("decimal over a selected decimal") << S{"9.999", 4, 1} << QChar('1') << dot << 3 << 0.0 << S{"9.991", 5, 0};
    // A separator at position 1 of 91234 would leave four decimals, more than Digits 3, so it is
    // refused. At Digits 0 no separator is accepted at all.
    QTest::newRow("separator would leave 4 decimals") << S{"91234", 1, 0} << dot << dot << 3 << 0.0 << S{"91234", 1, 0};
    QTest::newRow("separator at Digits 0") << S{"98", 2, 0} << dot << dot << 0 << 0.0 << S{"98", 2, 0};
    QTest::newRow("second separator") << S{"9.8", 3, 0} << dot << dot << 3 << 0.0 << S{"9.8", 3, 0};
    // Only the configured separator passes: a point on a comma edit is refused, while a comma
    // there is kept as typed.
    QTest::newRow("the other separator") << S{"98", 2, 0} << dot << comma << 3 << 0.0 << S{"98", 2, 0};
    QTest::newRow("comma as separator") << S{"98", 2, 0} << comma << comma << 3 << 0.0 << S{"98,", 3, 0};
    QTest::newRow("letter") << S{"98", 2, 0} << QChar('e') << dot << 3 << 0.0 << S{"98", 2, 0};
    QTest::newRow("plus") << S{"", 0, 0} << QChar('+') << dot << 3 << -10.0 << S{"", 0, 0};
    QTest::newRow("blank") << S{"98", 1, 0} << QChar(' ') << dot << 3 << 0.0 << S{"98", 1, 0};
    // A digit from another script is refused.
    QTest::newRow("other script digit") << S{"", 0, 0} << QChar(0x0663) << dot << 3 << 0.0 << S{"", 0, 0};
    // A digit over a whole-text selection replaces all of it and leaves the caret after the digit.
    QTest::newRow("digit replaces a selection") << S{"87.500", 0, 6} << QChar('1') << dot << 3 << 76.0 << S{"1", 1, 0};
}

void TestTFloatEdit::keyFilter()
{
    QFETCH(FloatEditState, before);
    QFETCH(QChar, key);
    QFETCH(QChar, separator);
    QFETCH(int, digits);
    QFETCH(double, min);
    QFETCH(FloatEditState, after);

    // The settings are given as a braced list in the order separator, digits, min.
    const FloatEditState result = filterFloatKey(before, key, {separator, digits, min});
    QCOMPARE(result.text, after.text);
    QCOMPARE(result.selStart, after.selStart);
    QCOMPARE(result.selLength, after.selLength);
}

void TestTFloatEdit::formatting_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    // The expected texts always have exactly Digits decimals, the given separator and no grouping.
    // At Digits 0, 87.5 rounds to 88.
    QTest::newRow("point") << 87.5 << 3 << QChar('.') << "87.500";
    QTest::newRow("comma") << 87.5 << 3 << QChar(',') << "87,500";
    QTest::newRow("no decimals") << 87.5 << 0 << QChar(',') << "88";
    // -0.0001 rounds to zero at three decimals and is written without a sign.
    QTest::newRow("no negative zero") << -0.0001 << 3 << QChar('.') << "0.000";
    QTest::newRow("negative") << -10.0 << 2 << QChar(',') << "-10,00";
    // Eight integer digits and one decimal must come out exactly, not in exponent form.
    QTest::newRow("default Max") << 99999999.9 << 1 << QChar('.') << "99999999.9";
    QTest::newRow("no grouping") << 1234567.0 << 1 << QChar(',') << "1234567,0";
    // 18 is the limit boundSetters clamps Digits to. The expected text is padded with zeros, with
    // no trace of the binary error in 0.1.
    QTest::newRow("18 decimals") << 0.1 << 18 << QChar('.') << "0.100000000000000000";
}

void TestTFloatEdit::formatting()
{
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QCOMPARE(formatFloatText(value, digits, separator), text);
}

void TestTFloatEdit::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<double>("value");
    // parseFloatText returns nothing unless the text is a plain decimal using the given separator,
    // so a point on a comma edit fails.
    QTest::newRow("comma") << "98,5" << QChar(',') << true << 98.5;
    QTest::newRow("point on a comma edit") << "98.5" << QChar(',') << false << 0.0;
    // Blanks around the number are accepted, and -0 reads as 0.
    QTest::newRow("blanks") << " 87.5 " << QChar('.') << true << 87.5;
    QTest::newRow("minus zero") << "-0" << QChar('.') << true << 0.0;
    // A separator may stand at either end: "5." is 5 and ".5" is 0.5.
    QTest::newRow("trailing separator") << "5." << QChar('.') << true << 5.0;
    QTest::newRow("leading separator") << ".5" << QChar('.') << true << 0.5;
    QTest::newRow("empty") << "" << QChar('.') << false << 0.0;
    QTest::newRow("minus alone") << "-" << QChar('.') << false << 0.0;
    QTest::newRow("digit before minus") << "3-5" << QChar('.') << false << 0.0;
    // Exponent notation, inf and a second separator are all rejected.
    QTest::newRow("exponent") << "1e5" << QChar('.') << false << 0.0;
    QTest::newRow("inf") << "inf" << QChar('.') << false << 0.0;
    QTest::newRow("two separators") << "1.2.3" << QChar('.') << false << 0.0;
}

void TestTFloatEdit::parsing()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(bool, converts);
    QFETCH(double, value);
    const std::optional<double> parsed = parseFloatText(text, separator);
    QCOMPARE(parsed.has_value(), converts);
    // The value column of failing rows is never read.
    if (converts)
        QCOMPARE(*parsed, value);
}

void TestTFloatEdit::outOfRangeRestoresOnLeave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("errorMessage");
    // noText() as the error message makes the restore silent. Any other text is shown once on
    // leaving.
    QTest::newRow("too high, silent") << "120" << TFloatEdit::noText();
    QTest::newRow("too low, silent") << "5" << TFloatEdit::noText();
    QTest::newRow("emptied") << "" << TFloatEdit::noText();
    QTest::newRow("digit before minus") << "3-5" << TFloatEdit::noText();
    QTest::newRow("too high, with a message") << "120" << "Out of range";
}

void TestTFloatEdit::outOfRangeRestoresOnLeave()
{
    // Each typed text fails the check on leaving: above Max 108, below Min 76, empty, or not a
    // number.
    QFETCH(QString, typed);
    QFETCH(QString, errorMessage);
    EditWindow w;
    w.edit->setMin(-10.0);   // lets the '-' through the filter
    w.edit->setMin(76.0);
    w.edit->setErrorMessage(errorMessage);
    QVERIFY(w.showAndFocus());
    w.edit->setText(typed);

    w.leave();
    // Leaving restores the value held when the field was entered, 87.500, whatever was typed.
    QCOMPARE(w.edit->text(), QStringLiteral("87.500"));
    QCOMPARE(m_messages, errorMessage == TFloatEdit::noText() ? QStringList() : QStringList{errorMessage});
    // The edit takes the focus back with its whole text selected, so the user can retype at once.
    QTRY_VERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->selectedText(), QStringLiteral("87.500"));
}

void TestTFloatEdit::validValueIsFormattedOnLeave_data()
{
    QTest::addColumn<QChar>("separator");
    QTest::newRow("point") << QChar('.');
    QTest::newRow("comma") << QChar(',');
}

void TestTFloatEdit::validValueIsFormattedOnLeave()
{
    QFETCH(QChar, separator);
    EditWindow w(separator);
    QCOMPARE(w.edit->decimalSeparator(), separator);
    QVERIFY(w.showAndFocus());
    // The text is typed through the key filter, so the separator has to be the edit's own.
    QTest::keyClicks(w.edit, QStringLiteral("98") + separator + u'5');
    QCOMPARE(w.edit->text(), QStringLiteral("98") + separator + u'5');

    w.leave();
    // A valid entry is reformatted to three decimals on leaving, the value is taken, and the focus
    // stays where it went.
    QCOMPARE(w.edit->text(), QStringLiteral("98") + separator + QStringLiteral("500"));
    QCOMPARE(w.edit->Value(), 98.5);
    QVERIFY(w.other->hasFocus());
    QVERIFY(m_messages.isEmpty());
}

void TestTFloatEdit::focusTrapDoesNotLoop()
{
    EditWindow w;
    // The second edit is never given a value. Its text 0.0 at the end shows that the first edit's
    // restore and refocus left it alone.
    auto *second = new TFloatEdit(&w.window);
    w.window.layout()->addWidget(second);
    second->setRange(0.0, 10.0);
    QVERIFY(w.showAndFocus());
    w.edit->setText(QStringLiteral("200"));
    second->setFocus(Qt::TabFocusReason);

    QTRY_VERIFY(w.edit->hasFocus());
    QTest::qWait(50);   // nothing goes back and forth
    QVERIFY(w.edit->hasFocus());
    QCOMPARE(w.edit->text(), QStringLiteral("87.500"));
    QCOMPARE(second->text(), QStringLiteral("0.0"));
}

void TestTFloatEdit::otherWindowsAndMenusAreNoExit_data()
{
    QTest::addColumn<int>("reason");
    QTest::newRow("another window") << int(Qt::ActiveWindowFocusReason);
    QTest::newRow("context menu") << int(Qt::PopupFocusReason);
    QTest::newRow("menu bar") << int(Qt::MenuBarFocusReason);
}

// The focus goes away and comes back with the field still being edited: the entry is neither
// checked then nor taken as the value to restore later.
void TestTFloatEdit::otherWindowsAndMenusAreNoExit()
{
    QFETCH(int, reason);
    EditWindow w;
    QVERIFY(w.showAndFocus());
    w.edit->setText(QStringLiteral("120"));

    // Losing the focus to another window, a popup or the menu bar doesn't count as leaving, so the
    // out-of-range 120 stays.
    QFocusEvent away(QEvent::FocusOut, Qt::FocusReason(reason));
    QApplication::sendEvent(w.edit, &away);
    QCOMPARE(w.edit->text(), QStringLiteral("120"));
    QFocusEvent back(QEvent::FocusIn, Qt::FocusReason(reason));
    QApplication::sendEvent(w.edit, &back);

    // A real leave by Tab after that restores 87.500, the value from the first entry, not the 120
    // the field held when the focus came back.
    w.leave();
    QCOMPARE(w.edit->text(), QStringLiteral("87.500"));

    // Away again, then entered anew by the Tab key: that entry is remembered.
    QTRY_VERIFY(w.edit->hasFocus());
    QApplication::sendEvent(w.edit, &away);
    // The value is set while the focus is away, so the Tab entry that follows takes 99.000 as the
    // value to restore.
    w.edit->setValue(99.0);
    QFocusEvent entered(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w.edit, &entered);
    w.edit->setText(QStringLiteral("120"));
    w.leave();
    QCOMPARE(w.edit->text(), QStringLiteral("99.000"));
}

void TestTFloatEdit::typingGoesThroughTheFilter()
{
    EditWindow w;
    QVERIFY(w.showAndFocus());
    w.edit->clear();
    QTest::keyClicks(w.edit, QStringLiteral("-x.7"));   // '-' refused at Min 76, 'x' refused
    QCOMPARE(w.edit->text(), QStringLiteral("0.7"));
    QTest::keyClicks(w.edit, QStringLiteral("123"));
    QCOMPARE(w.edit->text(), QStringLiteral("0.712"));   // three decimals at most
    // Backspace drops the 2, Home moves to the front and Delete removes the 0, leaving .71.
    // Editing keys pass unfiltered, and a leading separator is kept.
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    QTest::keyClick(w.edit, Qt::Key_Home);
    QTest::keyClick(w.edit, Qt::Key_Delete);
    QCOMPARE(w.edit->text(), QStringLiteral(".71"));
}

void TestTFloatEdit::escapeRestoresAndEnterFires()
{
    EditWindow w;
    QSignalSpy entered(w.edit, &TFloatEdit::OnEnterPress);
    QVERIFY(w.showAndFocus());
    QTest::keyClicks(w.edit, QStringLiteral("100"));
    // Return, keypad Enter and a Ctrl+J carrying a line feed each emit OnEnterPress once. None of
    // them checks the entry, so 100, above Max, stays.
    QTest::keyClick(w.edit, Qt::Key_Return);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(w.edit->text(), QStringLiteral("100"));
    QTest::keyClick(w.edit, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(entered.count(), 2);
    QKeyEvent lineFeed(QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier, QStringLiteral("\n"));
    QApplication::sendEvent(w.edit, &lineFeed);
    QCOMPARE(entered.count(), 3);
    QCOMPARE(w.edit->text(), QStringLiteral("100"));

    // Escape restores the value held at entry and selects all of it.
    QTest::keyClick(w.edit, Qt::Key_Escape);
    QCOMPARE(w.edit->text(), QStringLiteral("87.500"));
    QCOMPARE(w.edit->selectedText(), QStringLiteral("87.500"));
}

void TestTFloatEdit::boundSetters()
{
    EditWindow w;
    // A Min above Max 108 is refused with a message and set to Max. The value 87.5 silently
    // follows it up to 108.
    w.edit->setMin(120.0);
    QCOMPARE(w.edit->Min(), 108.0);
    QCOMPARE(m_messages, QStringList{"Min-Value has to be less than or equal to Max-Value !"});
    QCOMPARE(w.edit->text(), QStringLiteral("108.000"));   // the value follows the bound, silently

    m_messages.clear();
    // With Min now 108, a Max of 100 is refused and Max stays 108.
    w.edit->setMin(108.0);
    w.edit->setMax(100.0);
    QCOMPARE(w.edit->Max(), 108.0);
    QCOMPARE(m_messages, QStringList{"Max-Value has to be greater than or equal to Min-Value !"});

    // Moving the range to AM below the FM one: one call, no message.
    m_messages.clear();
    // setRange sets both bounds in one call, so moving below the old range meets no intermediate
    // check. The value 108 clamps to the new Max and reads 1.620.
    w.edit->setRange(0.531, 1.62);
    QCOMPARE(w.edit->Min(), 0.531);
    QCOMPARE(w.edit->Max(), 1.62);
    QCOMPARE(w.edit->text(), QStringLiteral("1.620"));
    QVERIFY(m_messages.isEmpty());

    // Digits above 18 are clamped to 18.
    w.edit->setDigits(25);
    QCOMPARE(w.edit->Digits(), 18);

    w.edit->setDigits(3);
    w.edit->setErrorMessage(QStringLiteral("No!"));
    // A value outside the range is refused with the custom message, and 1.620 stays.
    w.edit->setValue(5.0);
    QCOMPARE(w.edit->text(), QStringLiteral("1.620"));
    QCOMPARE(m_messages, QStringList{"No!"});
    // Every message of the edit: the beep, then "Warning" with no icon and OK alone.
    const QString form = QStringLiteral("Warning|%1|%2|1").arg(int(MessageIcon::None)).arg(int(MessageButtons::Ok));
    // m_forms was never cleared, so it holds all three messages of this test: the two bound
    // complaints and No!.
    QCOMPARE(m_forms, QStringList(3, form));
}

void TestTFloatEdit::valueOfPartialTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("value");
    // Value() of texts that are not numbers yet. A lone minus gives 0 when Min allows negatives,
    // else Min. The separator alone and empty text give 0 at Min -10. 3-5 gives Min, and 500 is
    // clamped to Max. None of them raises a message.
    QTest::newRow("minus, Min above 0") << "-" << 76.0 << 76.0;
    QTest::newRow("minus, Min below 0") << "-" << -10.0 << 0.0;
    QTest::newRow("separator alone") << "." << -10.0 << 0.0;
    QTest::newRow("empty") << "" << -10.0 << 0.0;
    QTest::newRow("not a number gives Min") << "3-5" << -10.0 << -10.0;
    QTest::newRow("clamped to Max") << "500" << -10.0 << 108.0;
}

void TestTFloatEdit::valueOfPartialTexts()
{
    QFETCH(QString, text);
    QFETCH(double, min);
    QFETCH(double, value);
    EditWindow w;
    w.edit->setMin(min);
    w.edit->setText(text);
    QCOMPARE(w.edit->Value(), value);
    QVERIFY(m_messages.isEmpty());
}

QTEST_MAIN(TestTFloatEdit)
#include "tst_TFloatEdit.moc"
