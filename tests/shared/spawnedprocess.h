#pragma once

// A program of ours started with descriptors the test chooses, where QProcess would put
// pipes of its own: standard output onto a file that has no name, onto a pipe that
// nobody reads, or closed (`stdoutFd` -1). Standard input gets `input` and is closed; standard error is collected.
// The signals the test sends act as they do in a shell (their default actions, nothing
// blocked); SIGPIPE may be ignored instead, as some callers start their children.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class SpawnedProcess
{
public:
    enum class SigPipe { Default, Ignored };

    SpawnedProcess(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                   const QByteArray &input, int stdoutFd, SigPipe sigPipe = SigPipe::Default)
    {
        int in[2], err[2];
        if (::pipe2(in, O_CLOEXEC) != 0)
            return;
        if (::pipe2(err, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        // The input is a password line: it fits into the pipe before the child reads it.
        const bool written = ::write(in[1], input.constData(), size_t(input.size())) == input.size();
        ::close(in[1]);

        std::vector<QByteArray> argStore{QFile::encodeName(program)}, envStore;
        for (const QString &a : args)
            argStore.push_back(a.toLocal8Bit());
        for (const QString &e : env.toStringList())
            envStore.push_back(e.toLocal8Bit());
        std::vector<char *> argv, envp;
        for (QByteArray &a : argStore)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (QByteArray &e : envStore)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        if (stdoutFd >= 0)
            posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
        else
            posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&defaults, s);
        if (sigPipe == SigPipe::Default)
            sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        // An ignored signal stays ignored across exec: that is the only way to hand it on.
        struct sigaction ignore {
        }, before{};
        ignore.sa_handler = SIG_IGN;
        if (sigPipe == SigPipe::Ignored)
            ::sigaction(SIGPIPE, &ignore, &before);
        pid_t pid = -1;
        if (written && ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data()) == 0)
            m_pid = pid;
        if (sigPipe == SigPipe::Ignored)
            ::sigaction(SIGPIPE, &before, nullptr);
        posix_spawnattr_destroy(&attr);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(err[1]);
        m_err = err[0];
    }

    ~SpawnedProcess()
    {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
        if (m_err >= 0)
            ::close(m_err);
    }
    SpawnedProcess(const SpawnedProcess &) = delete;
    SpawnedProcess &operator=(const SpawnedProcess &) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    bool signal(int s) const { return m_pid > 0 && !m_status && ::kill(m_pid, s) == 0; }

    // Waits up to `ms` for the program to end; its wait status, or nothing while it runs.
    std::optional<int> waitFor(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (m_pid > 0 && !m_status) {
            drainErr();
            int status = 0;
            const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
            if (r == m_pid) {
                m_status = status;
                break;
            }
            if (r < 0 || deadline.hasExpired())
                break;
            ::usleep(5000);
        }
        return m_status;
    }
    bool running() { return started() && !waitFor(0); }

    // What the program wrote to standard error so far.
    QByteArray errorOutput()
    {
        drainErr();
        return m_errText;
    }

private:
    void drainErr()
    {
        if (m_err < 0)
            return;
        for (;;) {
            pollfd p{m_err, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP)))
                return;
            char buf[4096];
            const ssize_t n = ::read(m_err, buf, sizeof buf);
            if (n <= 0)
                return;
            m_errText.append(buf, n);
        }
    }

    pid_t m_pid = -1;
    int m_err = -1;
    std::optional<int> m_status;
    QByteArray m_errText;
};
