#include "controls/FocusOrder.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

/// The names of the window's widgets that take the focus, in the order of its focus chain.
QString Chain(QWidget &Window)
{
    QStringList names;
    for (QWidget *w = Window.nextInFocusChain(); w != &Window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            names << w->objectName();
    }
    return names.join(u' ');
}

QWidget *Make(const char *Kind, const char *Name, QWidget *Parent)
{
    QWidget *w = QByteArray(Kind) == "button" ? static_cast<QWidget *>(new QPushButton(Parent))
                 : QByteArray(Kind) == "label" ? static_cast<QWidget *>(new QLabel(Parent))
                                                : new QWidget(Parent);
    w->setObjectName(QString::fromLatin1(Name));
    return w;
}

} // namespace

/// Widgets made late inside a container take the container's place in the focus chain.
class TestFocusOrder : public QObject
{
    Q_OBJECT

private slots:
    void madeWidgetsStandWhereTheContainerStands_data();
    void madeWidgetsStandWhereTheContainerStands();
};

void TestFocusOrder::madeWidgetsStandWhereTheContainerStands_data()
{
    // The window's widgets as made at first: a button a, the container box (a plain widget),
    // a label between, a button b; "before", "after" or "none" places a and b around the box.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("chain");
    QTest::newRow("between two buttons") << "before-after" << "a x y b";
    QTest::newRow("first in the window") << "after" << "x y b";
    QTest::newRow("last in the window") << "before" << "a x y";
    QTest::newRow("a label between the box and the next button") << "before-label-after" << "a x y b";
    QTest::newRow("inside a group, the next button outside it") << "nested" << "a x y b";
}

void TestFocusOrder::madeWidgetsStandWhereTheContainerStands()
{
    QFETCH(QString, layout);
    QFETCH(QString, chain);
    QWidget window;
    QWidget *group = layout == u"nested" ? Make("plain", "group", &window) : &window;
    if (layout.startsWith(u"before") || layout == u"nested")
        Make("button", "a", &window)->setParent(layout == u"nested" ? group : &window);
    QWidget *box = Make("plain", "box", group);
    if (layout.contains(u"label"))
        Make("label", "between", &window);
    if (layout.endsWith(u"after") || layout == u"nested")
        Make("button", "b", &window);
    MakeInFocusOrder(*box, [box] {
        Make("label", "caption", box);
        Make("button", "x", box);
        Make("button", "y", box);
        Make("label", "note", box);
    });
    QCOMPARE(Chain(window), chain);

    // Made again with nothing that takes the focus, the chain stays.
    MakeInFocusOrder(*box, [box] { Make("label", "more", box); });
    QCOMPARE(Chain(window), chain);
}

QTEST_MAIN(TestFocusOrder)
#include "tst_FocusOrder.moc"
