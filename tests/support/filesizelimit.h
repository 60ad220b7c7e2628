#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

namespace testsupport {

// Lowers the largest file this process may write to `bytes` while it lives, as a nearly full
// disk would: a write past it is cut short or fails (EFBIG), and SIGXFSZ is ignored so that the
// process goes on instead of ending. The soft limit is lowered and raised again, which needs no
// privilege.
//
//     testsupport::FileSizeLimit limit(20 * 1024);
//     QVERIFY(limit.isSet());
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_old) != 0)
            return;
        rlimit lowered = m_old;
        lowered.rlim_cur =
            m_old.rlim_max == RLIM_INFINITY ? bytes : std::min(bytes, m_old.rlim_max);
        m_set = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_set)
            setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isSet() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_set = false;
};

} // namespace testsupport
