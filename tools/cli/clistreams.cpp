/*
 * Helpers for standard streams. cliFailure prints one escaped error line and hands back the exit
 * status. writeOutput pushes a whole buffer through the stdout descriptor and reports a failed
 * write through cliFailure. holdClosedStandardDescriptors fills closed descriptors 0 to 2.
 */
#include "clistreams.h"

#include "textescape.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int cliFailure(const QString &text, int status)
{
    err() << "vindra-cli: " << escapedText(text) << "\n";
    err().flush();
    return status;
}

int writeOutput(QByteArrayView bytes)
{
    const char *p = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // Each call writes at most 1 MiB (1 << 20 bytes); a partial write advances p and loops,
        // and EINTR retries the same chunk.
        const ssize_t n = ::write(STDOUT_FILENO, p, size_t(std::min<qsizetype>(left, qsizetype(1) << 20)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return cliFailure(QStringLiteral("Cannot write to standard output: %1")
                                  .arg(n < 0 ? qt_error_string(errno) : QStringLiteral("nothing was written")));
        p += n;
        left -= n;
    }
    return 0;
}

void holdClosedStandardDescriptors()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // Only a descriptor that fcntl reports as EBADF is filled; open ones and any other error
        // are left alone.
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free number is this one.
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}
