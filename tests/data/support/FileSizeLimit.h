#pragma once

#include <csignal>
#include <sys/resource.h>

/// While it lives, no file of this process may grow past Bytes: a write past that takes what
/// fits and then fails with EFBIG (SIGXFSZ ignored), as a full disk makes the saves fail. Pipes
/// and terminals are not files in this sense: the test's output goes on.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t Bytes)
    {
        fSignal = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &fOld);
        rlimit limited = fOld;
        limited.rlim_cur = Bytes;
        fSet = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &fOld);
        ::signal(SIGXFSZ, fSignal);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    /// False when the system refused the limit.
    bool Set() const { return fSet; }

private:
    rlimit fOld{};
    sighandler_t fSignal = SIG_DFL;
    bool fSet = false;
};
