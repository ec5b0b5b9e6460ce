#pragma once

// A named pipe where a reader expects a file. A reader must refuse it at once;
// should one wait on it all the same (the thread that made the pipe is seen
// waiting on a pipe, or a long while has passed), a writer comes along and
// ends the pipe, so the test fails on Rescued() instead of hanging until its
// own time is up.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FifoRescue
{
public:
    /// Makes the pipe at Path and watches the thread that made it.
    explicit FifoRescue(const QString &Path)
        : fPath(QFile::encodeName(Path)), fWchan(QByteArray("/proc/self/task/") + QByteArray::number(::gettid()) + "/wchan")
    {
        fMade = ::mkfifo(fPath.constData(), 0600) == 0;
        fThread = std::thread([this] { Watch(); });
    }
    ~FifoRescue()
    {
        {
            const std::lock_guard<std::mutex> lock(fMutex);
            fStop = true;
        }
        fWake.notify_all();
        fThread.join();
    }
    FifoRescue(const FifoRescue &) = delete;
    FifoRescue &operator=(const FifoRescue &) = delete;

    bool Made() const { return fMade; }
    /// A reader waited on the pipe until it was set free.
    bool Rescued() const { return fRescued; }

private:
    /// The kernel function the watched thread waits in: wait_for_partner in an
    /// open, anon_pipe_read or pipe_read in a read.
    bool WaitsOnAPipe() const
    {
        QFile wchan(QString::fromLatin1(fWchan));
        if (!wchan.open(QIODevice::ReadOnly))
            return false;
        const QByteArray where = wchan.readAll();
        return where.contains("partner") || where.contains("pipe");
    }

    void Watch()
    {
        // Should the kernel not tell where a thread waits, half a minute sets
        // the reader free all the same, before the test's own limit.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::unique_lock<std::mutex> lock(fMutex);
        while (!fStop) {
            if (WaitsOnAPipe() || std::chrono::steady_clock::now() > giveUp) {
                // A writer that opens and closes at once: a waiting open
                // returns, and the read after it finds the end of the pipe.
                fRescued = true;
                const int fd = ::open(fPath.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
            }
            fWake.wait_for(lock, std::chrono::milliseconds(50), [this] { return fStop; });
        }
    }

    QByteArray fPath;
    QByteArray fWchan;
    bool fMade = false;
    std::atomic<bool> fRescued{false};
    std::mutex fMutex;
    std::condition_variable fWake;
    bool fStop = false;
    std::thread fThread;
};
