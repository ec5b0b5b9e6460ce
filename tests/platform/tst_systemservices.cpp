#include "platform/InstanceLock.h"
#include "platform/SystemInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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
    void userFolderIsLocked_data();
    void userFolderIsLocked();
    void userFolderNameHeldByAnotherUser();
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

void tst_SystemServices::userFolderIsLocked_data()
{
    // The second program's user folder, as its environment spells it; "@" stands for the
    // first one's folder, which holds a link to itself and is not there yet below "new".
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refused");
    QTest::newRow("the same folder") << "@/home" << "@/home" << true;
    QTest::newRow("through a link") << "@/home" << "@/link" << true;
    QTest::newRow("spelled otherwise") << "@/home" << "@/other/../home/" << true;
    QTest::newRow("not made yet") << "@/new/korvalo" << "@/new/korvalo" << true;
    QTest::newRow("not made yet, through a link") << "@/home/new" << "@/link/new" << true;
    QTest::newRow("another folder") << "@/home" << "@/new/korvalo" << false;
}

void tst_SystemServices::userFolderIsLocked()
{
    // Two programs on one settings folder, each with a runtime folder of its own: the second
    // finds the first, however the folder is spelled and whether or not it exists yet.
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);
    QTemporaryDir places;
    QVERIFY(QDir(places.path()).mkdir(QStringLiteral("home")));
    QVERIFY(QFile::link(places.filePath(QStringLiteral("home")), places.filePath(QStringLiteral("link"))));
    first.replace(u'@', places.path());
    second.replace(u'@', places.path());
    QTemporaryDir runtimeOne;
    QTemporaryDir runtimeTwo;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeOne.path()));
    std::optional<InstanceLock> one;
    one.emplace(QStringLiteral("tst-folder"));
    QCOMPARE(one->tryAcquire(first), InstanceLock::Result::Acquired);
    QVERIFY(one->holdsFolder());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeTwo.path()));
    {
        InstanceLock two(QStringLiteral("tst-folder"));
        QCOMPARE(two.tryAcquire(second), refused ? InstanceLock::Result::HeldElsewhere : InstanceLock::Result::Acquired);
        QCOMPARE(two.isHeld(), !refused);
    }
    // Nothing is made for the lock: a folder not there yet stays so until the first save.
    QVERIFY(!QFileInfo::exists(places.filePath(QStringLiteral("new"))));
    QVERIFY(!QFileInfo::exists(places.filePath(QStringLiteral("home/new"))));
    // Gone with its holder.
    one.reset();
    InstanceLock again(QStringLiteral("tst-folder"));
    QCOMPARE(again.tryAcquire(second), InstanceLock::Result::Acquired);
    QVERIFY(again.holdsFolder());
    qunsetenv("XDG_RUNTIME_DIR");
}

void tst_SystemServices::userFolderNameHeldByAnotherUser()
{
    // Anybody may take a name in the abstract namespace: one that another user listens on
    // keeps nobody from starting.
    if (::geteuid() != 0)
        QSKIP("a second user for the name needs root");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString folder = fTemp.filePath(QStringLiteral("foreign"));
    const QByteArray name = InstanceLock::folderLockName(QStringLiteral("tst-foreign"), folder);
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool held = ::setgid(65534) == 0 && ::setuid(65534) == 0 && fd >= 0
                          && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0 && ::listen(fd, 4) == 0;
        const char told = held ? 'y' : 'n';
        [[maybe_unused]] const ssize_t written = ::write(ready[1], &told, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char told = 0;
    const ssize_t got = ::read(ready[0], &told, 1);
    ::close(ready[0]);
    InstanceLock lock(QStringLiteral("tst-foreign"));
    const InstanceLock::Result result = lock.tryAcquire(folder);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    qunsetenv("XDG_RUNTIME_DIR");
    QCOMPARE(got, ssize_t(1));
    QCOMPARE(told, 'y');
    QCOMPARE(result, InstanceLock::Result::Acquired);
    QVERIFY(!lock.holdsFolder());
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
