#pragma once

#include <string>
#include <vector>

namespace boxsim {

// The box's end of the serial line: the master side of a new pseudo-terminal, or a given
// device. Either way the line is raw (no echo, no translation of bytes) from the moment it
// exists, and non-blocking.
class Port
{
public:
    Port() = default;
    Port(const Port &) = delete;
    Port &operator=(const Port &) = delete;
    ~Port();

    // A new pseudo-terminal. We hold its slave side open as well, so that the master never
    // reads end-of-file while the program has its port closed between actions.
    bool openPseudoTerminal(std::string &error);
    // An existing device or tty, set to 19200 baud, 8 data bits, 2 stop bits when it is a tty.
    bool openDevice(const std::string &path, std::string &error);
    // Closes the line: the program's port sees the device go away. Of a pseudo-terminal
    // only the master is closed; our slave side stays open until the emulator ends. Its
    // path is gone all the same, so a program that opens it again finds no device, as
    // after a pulled cable, but its number is not handed to another pseudo-terminal
    // meanwhile: a program retrying the old path never reaches another emulator's line
    // (tests run side by side).
    void close();

    // Bytes we wrote that the program has not read yet, as far as the system can tell.
    // A hang-up discards them, so a hang-up waits for them first.
    size_t unreadByPeer() const;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string &path() const { return path_; }

private:
    int fd_ = -1;
    int slave_ = -1;
    std::vector<int> retiredSlaves_; // of pseudo-terminals closed before
    std::string path_;
};

// Makes `linkPath` a symbolic link to `target`, replacing an existing entry in one step
// (a link under a temporary name renamed over it). Missing parent folders are created.
bool pointLink(const std::string &linkPath, const std::string &target, std::string &error);
// Removes the link if it still points to `target`.
void removeLink(const std::string &linkPath, const std::string &target);

} // namespace boxsim
