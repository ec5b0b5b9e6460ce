/*
 * Tests MessageService's box and its replacements. ShowAndRead and the caption test arm a zero
 * timer that reads the box's title, text, icon, buttons, flags and owner once Show or ShowBox runs
 * the box's modal loop, and then ends the box. A 10-second timer closes any box still open, so a
 * failing check leaves no modal window behind. Replacement objects swap in an answerer and a
 * beeper for one scope, which lets the last test follow each message and beep without any box.
 */
#include "controls/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

// These declarations let QTest data columns and QFETCH hold these enums.
Q_DECLARE_METATYPE(MessageIcon)
Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageAnswer)

namespace {

/// What the box showed, read while it was up.
struct SeenBox {
    // Stays false when the timer finds no message box, which the tests check first.
    bool Shown = false;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Caption;
    QString Text;
    Qt::TextFormat Format = Qt::AutoText;
    QMessageBox::StandardButtons Buttons;
    Qt::WindowModality Modality = Qt::NonModal;
    // The box's parent widget: the owner passed to Show, or nullptr.
    QWidget *Parent = nullptr;
};

/// Runs Show while a zero timer reads the box that came up and ends it with End; a box still
/// up after a while is closed, so that a failing check never leaves a modal window behind.
MessageAnswer ShowAndRead(QWidget *Owner, const UserMessage &Message, SeenBox &Seen,
                          const std::function<void(QMessageBox &)> &End, QStringList &Events)
{
    QObject context;
    // A zero timer fires only once control is back in an event loop, here the box's modal loop
    // inside Show, so activeModalWidget is then the box.
    QTimer::singleShot(0, &context, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // When nothing modal is open, Seen stays unset and Events stays unchanged.
        if (!box)
            return;
        Events << QStringLiteral("box");
        // The values are filled in SeenBox's field order.
        Seen = {true,          box->icon(),           box->windowTitle(),  box->text(),
                box->textFormat(), box->standardButtons(), box->windowModality(), box->parentWidget()};
        End(*box);
    });
    QTimer::singleShot(10000, &context, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QDialog::Rejected);
    });
    // Blocks until End or the safety timer closes the box; both timers die with context on return.
    return MessageService::Show(Owner, Message);
}

} // namespace

/// The one way of telling and asking the user: the default form's box, and the answerer and
/// beeper that tests put in its place.
class tst_MessageService : public QObject
{
    Q_OBJECT

private slots:
    void defaultBox_data();
    void defaultBox();
    void textIsPlainWithItsLineBreaks();
    void frameIsFixedAndHoldsTheCaption_data();
    void frameIsFixedAndHoldsTheCaption();
    void captionWidthGrowsWithTheCaption();
    void replacementSeesEachMessageAndNests();
};

void tst_MessageService::defaultBox_data()
{
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<MessageButtons>("buttons");
    QTest::addColumn<bool>("beep");
    QTest::addColumn<bool>("owned");
    // Yes, No and Ok click that button, Escape presses the key, and ended calls done(Rejected)
    // directly.
    QTest::addColumn<QString>("end"); // the button clicked, or how else the box ends
    QTest::addColumn<QMessageBox::Icon>("boxIcon");
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("question, Yes") << MessageIcon::Information << MessageButtons::YesNo << true << true << "Yes"
                                   << QMessageBox::Information << MessageAnswer::Yes;
    QTest::newRow("question, No") << MessageIcon::Stop << MessageButtons::YesNo << false << true << "No"
                                  << QMessageBox::Critical << MessageAnswer::No;
    QTest::newRow("question, Escape") << MessageIcon::Stop << MessageButtons::YesNo << true << true << "Escape"
                                      << QMessageBox::Critical << MessageAnswer::No;
    // A box ended from outside, with no button pressed, must answer No.
    QTest::newRow("question ended by the program") << MessageIcon::Information << MessageButtons::YesNo << true
                                                   << true << "ended" << QMessageBox::Information
                                                   << MessageAnswer::No;
    QTest::newRow("failure, OK") << MessageIcon::Stop << MessageButtons::Ok << true << false << "Ok"
                                 << QMessageBox::Critical << MessageAnswer::Ok;
    QTest::newRow("warning") << MessageIcon::Warning << MessageButtons::Ok << true << true << "Ok"
                             << QMessageBox::Warning << MessageAnswer::Ok;
    QTest::newRow("no icon") << MessageIcon::None << MessageButtons::Ok << false << true << "Ok"
                             << QMessageBox::NoIcon << MessageAnswer::Ok;
}

void tst_MessageService::defaultBox()
{
    QFETCH(MessageIcon, icon);
    QFETCH(MessageButtons, buttons);
    QFETCH(bool, beep);
    QFETCH(bool, owned);
    QFETCH(QString, end);
    QFETCH(QMessageBox::Icon, boxIcon);
    QFETCH(MessageAnswer, answer);
    QWidget owner;
    owner.show();
    QStringList events;
    // The empty answerer keeps the real box, and only the beeper is swapped, so a beep shows up as
    // an event ahead of the box's.
    const MessageService::Replacement beeps({}, [&] { events << QStringLiteral("beep"); });
    SeenBox seen;
    const MessageAnswer answered = ShowAndRead(
        owned ? &owner : nullptr, {.Caption = QStringLiteral("Warning"), .Text = QStringLiteral("Are you sure ?"),
                                   .Icon = icon, .Buttons = buttons, .Beep = beep},
        seen,
        [&](QMessageBox &box) {
            // Escape on a Yes/No box must answer No, as the data rows expect.
            if (end == QLatin1String("Escape"))
                QTest::keyClick(&box, Qt::Key_Escape);
            else if (end == QLatin1String("ended"))
                box.done(QDialog::Rejected); // as the end of the session ends every modal window
            else
                box.button(end == QLatin1String("Yes") ? QMessageBox::Yes
                           : end == QLatin1String("No") ? QMessageBox::No
                                                        : QMessageBox::Ok)
                    ->click();
        },
        events);

    QVERIFY(seen.Shown);
    // No modal window may remain once Show has returned.
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget *>(nullptr));
    QCOMPARE(answered, answer);
    // The beep before the box.
    QCOMPARE(events, beep ? (QStringList{"beep", "box"}) : QStringList{"box"});
    QCOMPARE(seen.Icon, boxIcon);
    QCOMPARE(seen.Caption, QStringLiteral("Warning"));
    QCOMPARE(seen.Text, QStringLiteral("Are you sure ?"));
    QCOMPARE(seen.Buttons, buttons == MessageButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                            : QMessageBox::StandardButtons(QMessageBox::Ok));
    // Modal to its owner's window only, so that the tray icon and the help window stay usable.
    QCOMPARE(seen.Parent, owned ? &owner : nullptr);
    QCOMPARE(seen.Modality, owned ? Qt::WindowModal : Qt::ApplicationModal);
}

void tst_MessageService::textIsPlainWithItsLineBreaks()
{
    QWidget owner;
    owner.show();
    QStringList events;
    SeenBox seen;
    // Replaces the beeper, so any beep this message asks for makes no sound.
    const MessageService::Replacement beeps({}, [] {});
    ShowAndRead(&owner,
                {.Caption = QStringLiteral("<i>Rock</i>"),
                 .Text = QStringLiteral("If you load a new presets set, the\rcurrent presets will be erased.\r\n"
                                        "<b>Rock & Roll</b>\nAre you sure ?")},
                seen, [](QMessageBox &box) { box.button(QMessageBox::Ok)->click(); }, events);
    QVERIFY(seen.Shown);
    // Plain text format keeps the tags in the caption and the text literal instead of rendering
    // them.
    QCOMPARE(seen.Format, Qt::PlainText);
    QCOMPARE(seen.Caption, QStringLiteral("<i>Rock</i>"));
    // The lone \r and the \r\n both become \n, while the existing \n and the markup stay as they
    // are.
    QCOMPARE(seen.Text, QStringLiteral("If you load a new presets set, the\ncurrent presets will be erased.\n"
                                       "<b>Rock & Roll</b>\nAre you sure ?"));
}

void tst_MessageService::frameIsFixedAndHoldsTheCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // The rows make first the caption and then the text the wider one, so the box must grow for
    // either.
    QTest::newRow("caption wider than the text") << "Clear all presets" << "Are you sure ?";
    QTest::newRow("long caption") << "The caption of a box that is much longer than anything in it" << "Yes ?";
    QTest::newRow("text wider than the caption")
        << "Warning" << "The file where the presets are stored is unreadable or missing, read error or disk not ready";
}

void tst_MessageService::frameIsFixedAndHoldsTheCaption()
{
    // A window manager draws a maximise button on a box whose size it may change, and cuts a
    // caption wider than the box ("Clear...esets").
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QWidget owner;
    owner.show();
    // Waiting for exposure gives the owner a native window, which the box's transient parent is
    // compared with.
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QWindow *transientParent = nullptr;
    Qt::WindowFlags flags;
    QSize minimum, maximum, size;
    int textWidth = 0;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // windowHandle may be null; transientParent then stays null and the comparison below
        // fails.
        transientParent = box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
        flags = box->windowFlags();
        minimum = box->minimumSize();
        maximum = box->maximumSize();
        // frameGeometry includes the frame around the box, where the title bar and its caption are
        // drawn.
        size = box->frameGeometry().size();
        // The text is measured in the label's own font for the last check.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            textWidth = label->fontMetrics().horizontalAdvance(text);
        box->done(QDialog::Rejected);
    });
    QTimer::singleShot(10000, &context, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QDialog::Rejected);
    });
    MessageService::ShowBox(&owner, {.Caption = caption, .Text = text, .Icon = MessageIcon::Stop,
                                     .Buttons = MessageButtons::YesNo});
    QCOMPARE(transientParent, owner.windowHandle());
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // The box must have no maximise or minimise button, while the title and the close button
    // remain.
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(minimum.isValid());
    // Equal minimum and maximum sizes mean the box cannot be resized.
    QCOMPARE(maximum, minimum);
    // The frame must be at least CaptionWidth wide, so the caption fits without being cut.
    QVERIFY2(size.width() >= MessageService::CaptionWidth(caption),
             qPrintable(QStringLiteral("%1 < %2").arg(size.width()).arg(MessageService::CaptionWidth(caption))));
    // The text still decides when it is the wider one.
    QVERIFY(textWidth > 0);
    // The bound is capped at 400 pixels, so a text wider than that only needs a box wider than
    // 400.
    QVERIFY(size.width() > std::min(textWidth, 400));
}

void tst_MessageService::captionWidthGrowsWithTheCaption()
{
    const QString caption = QStringLiteral("Clear all presets");
    // The bold system title font is the measure the test holds CaptionWidth against.
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const int text = QFontMetrics(title).horizontalAdvance(caption);
    // Room for at least a window menu and a close button beside the caption.
    QVERIFY(MessageService::CaptionWidth(caption) >= text + 2 * QFontMetrics(title).height());
    // Doubling the caption must add at least one caption's width, so CaptionWidth grows with the
    // text instead of staying constant.
    QVERIFY(MessageService::CaptionWidth(caption + caption) >= MessageService::CaptionWidth(caption) + text);
    // Even an empty caption keeps a positive width.
    QVERIFY(MessageService::CaptionWidth(QString()) > 0);
}

void tst_MessageService::replacementSeesEachMessageAndNests()
{
    QWidget owner;
    QStringList events;
    QList<UserMessage> seen;
    QList<QWidget *> owners;
    MessageAnswer reply = MessageAnswer::Yes;
    {
        // The answerer and the beeper are both replaced for this block; the answerer records each
        // message and its owner and returns reply, which it reads by reference at every call.
        const MessageService::Replacement outer(
            [&](QWidget *o, const UserMessage &m) {
                events << QStringLiteral("outer");
                seen << m;
                owners << o;
                return reply;
            },
            [&] { events << QStringLiteral("beep"); });
        // Yes from the answerer makes Ask true; the message's Beep travels to the answerer with
        // the message and does not reach the beeper.
        QVERIFY(MessageService::Ask(&owner, {.Caption = QStringLiteral("Clear all presets"),
                                             .Text = QStringLiteral("Are you sure ?"),
                                             .Icon = MessageIcon::Stop,
                                             .Beep = true}));
        // reply is captured by reference, so the answers from here on are No.
        reply = MessageAnswer::No;
        // No from the answerer makes Ask false; this message leaves Beep unset, and seen[1] shows
        // it false.
        QVERIFY(!MessageService::Ask(nullptr, {.Caption = QStringLiteral("Warning!")}));
        // Tell is given YesNo here, but the answerer sees Ok, as seen[2] shows.
        MessageService::Tell(&owner, {.Caption = QStringLiteral("Warning"), .Text = QStringLiteral("Script write error"),
                                      .Icon = MessageIcon::Stop, .Buttons = MessageButtons::YesNo, .Beep = true});
        // A plain Beep goes to the beeper and gives the first "beep" event.
        MessageService::Beep();
        {
            // A replacement of the answer alone keeps the beeper it found.
            const MessageService::Replacement inner([&](QWidget *, const UserMessage &) {
                events << QStringLiteral("inner");
                return MessageAnswer::Yes;
            });
            // inner answers this one, so outer's answerer sees nothing and seen stays at three.
            QVERIFY(MessageService::Ask(&owner, {.Beep = true}));
            // This is still outer's beeper, which inner kept, and it gives the second "beep".
            MessageService::Beep();
        }
        // inner is gone, so outer answers again, with reply still No.
        QVERIFY(!MessageService::Ask(&owner, {}));
    }
    // The answerer takes a message's beep with it; the beeper hears the other beeps.
    QCOMPARE(events, (QStringList{"outer", "outer", "outer", "beep", "inner", "beep", "outer"}));
    // Three messages came before inner and one after it; the message inner answered is not in
    // seen.
    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen[0].Caption, QStringLiteral("Clear all presets"));
    QCOMPARE(seen[0].Text, QStringLiteral("Are you sure ?"));
    QCOMPARE(seen[0].Icon, MessageIcon::Stop);
    QCOMPARE(seen[0].Buttons, MessageButtons::YesNo); // Ask asks with Yes and No
    QVERIFY(seen[0].Beep);
    QCOMPARE(seen[1].Buttons, MessageButtons::YesNo);
    QVERIFY(!seen[1].Beep);
    QCOMPARE(seen[2].Buttons, MessageButtons::Ok); // Tell tells with OK alone
    QCOMPARE(seen[2].Text, QStringLiteral("Script write error"));
    // nullptr comes from the ownerless Ask; every other owner passes through unchanged.
    QCOMPARE(owners, (QList<QWidget *>{&owner, nullptr, &owner, &owner}));

    // The program's failure message.
    UserMessage failure;
    {
        const MessageService::Replacement answer([&](QWidget *, const UserMessage &m) {
            failure = m;
            return MessageAnswer::Ok;
        });
        // Failure sends one message through the answerer, and the checks below give its set
        // caption, icon, buttons and beep.
        MessageService::Failure(&owner, QStringLiteral("Read error or disk not ready"));
    }
    QCOMPARE(failure.Caption, QStringLiteral("Warning"));
    QCOMPARE(failure.Text, QStringLiteral("Read error or disk not ready"));
    QCOMPARE(failure.Icon, MessageIcon::Stop);
    QCOMPARE(failure.Buttons, MessageButtons::Ok);
    QVERIFY(failure.Beep);
}

QTEST_MAIN(tst_MessageService)
#include "tst_MessageService.moc"
