#include "platform/InstanceLock.h"
#include "platform/SystemInfo.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QtTest>

using namespace korvalo;

/// Single-instance lock and system info.
class tst_SystemServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondInstanceIsRefused();
    void lockFallsBackToAPrivateFolder();
    void lockIsNotFooledByALinkOrAnOpenFolder();
    void systemInfo_data();
    void systemInfo();

private:
    QTemporaryDir fTemp; ///< the lock's fallback folder goes here, not into /tmp
};

void tst_SystemServices::initTestCase()
{
    QVERIFY(fTemp.isValid());
    qputenv("TMPDIR", QFile::encodeName(fTemp.path()));
}

void tst_SystemServices::secondInstanceIsRefused()
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    {
        InstanceLock first(QStringLiteral("tst"));
        QCOMPARE(first.tryAcquire(), InstanceLock::Result::Acquired);
        QVERIFY(first.path().startsWith(runtime.path()));
        InstanceLock second(QStringLiteral("tst"));
        QCOMPARE(second.tryAcquire(), InstanceLock::Result::HeldElsewhere);
        QVERIFY(!second.isHeld());
    }
    // Gone with its holder.
    InstanceLock again(QStringLiteral("tst"));
    QCOMPARE(again.tryAcquire(), InstanceLock::Result::Acquired);
    qunsetenv("XDG_RUNTIME_DIR");
}

void tst_SystemServices::lockFallsBackToAPrivateFolder()
{
    qunsetenv("XDG_RUNTIME_DIR");
    const QString folder = InstanceLock::lockDirectory();
    QVERIFY(folder.startsWith(fTemp.filePath(QStringLiteral("korvalo-"))));
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteOther | QFile::ReadOther),
             QFile::Permissions());
    InstanceLock lock(QStringLiteral("tst-fallback"));
    QCOMPARE(lock.tryAcquire(), InstanceLock::Result::Acquired);
}

void tst_SystemServices::lockIsNotFooledByALinkOrAnOpenFolder()
{
    // A link in the lock file's place is replaced (its target untouched), so
    // the lock still keeps a second instance out.
    QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("target"));
    QVERIFY(QFile::link(target, runtime.filePath(QStringLiteral("tst-link.lock"))));
    {
        InstanceLock first(QStringLiteral("tst-link"));
        QCOMPARE(first.tryAcquire(), InstanceLock::Result::Acquired);
        QVERIFY(!QFileInfo(first.path()).isSymLink());
        InstanceLock second(QStringLiteral("tst-link"));
        QCOMPARE(second.tryAcquire(), InstanceLock::Result::HeldElsewhere);
    }
    QVERIFY(!QFileInfo::exists(target));

    // A runtime folder that others may write into is not used.
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::Permissions(0x7777)));
    QVERIFY(!InstanceLock::lockDirectory().startsWith(runtime.path()));
    InstanceLock open(QStringLiteral("tst-open"));
    QVERIFY(!open.path().startsWith(runtime.path()));
    qunsetenv("XDG_RUNTIME_DIR");
}

void tst_SystemServices::systemInfo_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("major");
    QTest::addColumn<bool>("win95");
    QTest::addColumn<bool>("nt4");
    using F = SystemInfo::Family;
    QTest::newRow("NT 4") << int(F::WindowsNT) << 4 << false << true;
    QTest::newRow("NT 3") << int(F::WindowsNT) << 3 << false << false;
    QTest::newRow("95") << int(F::Windows95) << 4 << true << false;
    QTest::newRow("other") << int(F::Other) << 10 << false << false;
}

void tst_SystemServices::systemInfo()
{
    QFETCH(int, family);
    QFETCH(int, major);
    QFETCH(bool, win95);
    QFETCH(bool, nt4);
    SystemInfo::setForTesting(SystemInfo::Version{SystemInfo::Family(family), major});
    QCOMPARE(SystemInfo::isWin95(), win95);
    QCOMPARE(SystemInfo::isWinNT4(), nt4);
    SystemInfo::setForTesting(std::nullopt);
    // This system itself: the NT family, 4 or higher.
    QVERIFY(SystemInfo::isWinNT4());
    QVERIFY(!SystemInfo::isWin95());
}

QTEST_GUILESS_MAIN(tst_SystemServices)
#include "tst_systemservices.moc"
