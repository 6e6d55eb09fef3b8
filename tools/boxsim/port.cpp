/*
 * Opens the box's end of the line, either as the master of a new pseudo-terminal or as a given
 * device, and sets it raw; the descriptors are opened non-blocking. The file also has helpers that
 * point a symbolic link at the line's path and later remove it. Slave descriptors of closed
 * pseudo-terminals are collected in retiredSlaves_ and closed only by the destructor.
 */
#include "port.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace boxsim {

namespace {

std::string systemError(const char *what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// setLine is false for a pseudo-terminal master, so speed and stop bits are set only on a real
// tty. If tcgetattr fails, the descriptor is left as it is.
void makeRaw(int fd, bool setLine)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return;
    cfmakeraw(&t);
    if (setLine) {
        cfsetispeed(&t, B19200);
        cfsetospeed(&t, B19200);
        t.c_cflag |= CSTOPB | CLOCAL | CREAD;
    }
    // With VMIN 1 and VTIME 0, a read returns as soon as one byte is there, with no inter-byte
    // timer.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &t);
}

} // namespace

bool Port::openPseudoTerminal(std::string &error)
{
    close();
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0) {
        error = systemError("posix_openpt");
        return false;
    }
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        error = systemError("grantpt/unlockpt");
        ::close(master);
        return false;
    }
    // On the master this sets the slave's line discipline: raw before anyone opens it.
    makeRaw(master, false);
    char name[128];
    if (ptsname_r(master, name, sizeof name) != 0) {
        error = systemError("ptsname");
        ::close(master);
        return false;
    }
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) {
        error = systemError("open slave");
        ::close(master);
        return false;
    }
    // Members are set only after every step has succeeded. Because close() ran first, any failure
    // leaves the port closed.
    fd_ = master;
    slave_ = slave;
    path_ = name;
    return true;
}

bool Port::openDevice(const std::string &path, std::string &error)
{
    close();
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = systemError(path.c_str());
        return false;
    }
    if (isatty(fd))
        makeRaw(fd, true);
    fd_ = fd;
    path_ = path;
    return true;
}

// For a pseudo-terminal, our written bytes wait in the slave's input queue; for a device, they
// wait in our output queue. A failing ioctl counts as 0.
size_t Port::unreadByPeer() const
{
    int n = 0;
    if (slave_ >= 0) {
        if (ioctl(slave_, TIOCINQ, &n) != 0)
            return 0;
    } else if (fd_ >= 0) {
        if (ioctl(fd_, TIOCOUTQ, &n) != 0)
            return 0;
    }
    return size_t(std::max(n, 0));
}

Port::~Port()
{
    close();
    for (const int slave : retiredSlaves_)
        ::close(slave);
}

void Port::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    // The slave is kept open rather than closed, so its number stays taken.
    if (slave_ >= 0)
        retiredSlaves_.push_back(slave_);
    fd_ = slave_ = -1;
}

bool pointLink(const std::string &linkPath, const std::string &target, std::string &error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path link(linkPath);
    if (link.has_parent_path())
        fs::create_directories(link.parent_path(), ec);
    // The process id in the temporary name keeps emulators that share a folder from using the same
    // name. rename() then replaces the link in one step.
    const std::string temp = linkPath + ".boxsim-" + std::to_string(getpid());
    ::unlink(temp.c_str());
    if (::symlink(target.c_str(), temp.c_str()) != 0) {
        error = systemError(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), linkPath.c_str()) != 0) {
        error = systemError(linkPath.c_str());
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void removeLink(const std::string &linkPath, const std::string &target)
{
    char buf[4096];
    // readlink() writes no terminating NUL, so only n bytes are compared.
    const ssize_t n = ::readlink(linkPath.c_str(), buf, sizeof buf - 1);
    if (n < 0)
        return;
    if (std::string(buf, size_t(n)) == target)
        ::unlink(linkPath.c_str());
}

} // namespace boxsim
