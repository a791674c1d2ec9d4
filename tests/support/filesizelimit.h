#pragma once
// A way to make writing fail even for root, as a full disk would.

#include <QtGlobal>

// Windows has no limit on the size of one process's files: the tests that need it skip there.
#ifdef _WIN32
constexpr bool kFileSizeLimitAvailable = false;
#else
constexpr bool kFileSizeLimitAvailable = true;
#endif
#define SKIP_WITHOUT_FILE_SIZE_LIMIT()                                                                       \
    do {                                                                                                     \
        if (!kFileSizeLimitAvailable)                                                                        \
            QSKIP("no per-process file size limit (setrlimit) on this system to stand for a full disk");     \
    } while (false)

#ifdef _WIN32
class FileSizeLimit {
public:
    // Never reached: SKIP_WITHOUT_FILE_SIZE_LIMIT comes first.
    explicit FileSizeLimit(quint64) { qFatal("FileSizeLimit has no means on Windows"); }
};
#else
#include <csignal>
#include <sys/resource.h>

// While one of these lives, no file of this process can grow past the given size: writes fail
// with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};
#endif
