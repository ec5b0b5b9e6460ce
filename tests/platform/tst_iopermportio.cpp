#include "platform/Hardware.h"
#include "platform/IopermPortIo.h"

#include <QtTest>

using namespace korvalo;

/// The real port back end. On this kind of machine ioperm answers ENOSYS (or
/// EPERM without the privilege): the grant must throw the catchable
/// PortAccessDenied, and no access may reach the bus without a grant.
class tst_IopermPortIo : public QObject
{
    Q_OBJECT

private slots:
    void refusedGrantThrows();
    void accessWithoutGrantThrows();
    void badRangesAreRefused_data();
    void badRangesAreRefused();
};

void tst_IopermPortIo::refusedGrantThrows()
{
    if (IopermPortIo::probe(0x30C, 8))
        QSKIP("this process may use the ports; the refusal cannot be shown here");
    Hardware::setKind(HardwareKind::Real);
    QVERIFY(!Hardware::canGrantPorts(0x30C, 8));
    auto io = Hardware::makePortIo(PortCardKind::RadioTrack);
    Hardware::setKind(HardwareKind::Simulated);
    bool caught = false;
    try {
        io->grant(0x30C, 8);
    } catch (const PortAccessDenied &) {
        caught = true;
    }
    QVERIFY(caught);
    // Still refused afterwards: the failed grant left nothing behind.
    QVERIFY_THROWS_EXCEPTION(PortAccessDenied, io->out(0x30C, 0x00));
}

void tst_IopermPortIo::accessWithoutGrantThrows()
{
    IopermPortIo io;
    QVERIFY_THROWS_EXCEPTION(PortAccessDenied, io.out(0x30C, 0xD0));
    QVERIFY_THROWS_EXCEPTION(PortAccessDenied, io.in(0x30C));
}

void tst_IopermPortIo::badRangesAreRefused_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << 0x30C << 0;
    QTest::newRow("past the last port") << 0xFFFC << 8;
}

void tst_IopermPortIo::badRangesAreRefused()
{
    QFETCH(int, base);
    QFETCH(int, count);
    IopermPortIo io;
    QVERIFY_THROWS_EXCEPTION(PortAccessDenied, io.grant(std::uint16_t(base), unsigned(count)));
    QVERIFY(!IopermPortIo::probe(std::uint16_t(base), unsigned(count)));
}

QTEST_GUILESS_MAIN(tst_IopermPortIo)
#include "tst_iopermportio.moc"
