// A Qt plugin that the start-up benchmark loads into the program it measures (through
// QT_QPA_GENERIC_PLUGINS), so that the program itself needs no code for it. At the end of
// the first paint of any widget it prints one line on standard error,
//   first-paint: <peak resident memory in KiB> <processor time used so far in ms>
// and ends the process at once: what comes after the first paint is not measured, and no
// window closes (nothing is written, no dialog asks).

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// User and system time of the whole process, all its threads.
double processorMs()
{
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long peakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

class FirstPaintProbe : public QObject
{
public:
    FirstPaintProbe() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Reported once the paint in progress (and the flush to the window) is done.
            QTimer::singleShot(0, [] {
                std::fprintf(stderr, "first-paint: %ld %.1f\n", peakResidentKiB(), processorMs());
                std::fflush(stderr);
                ::_exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

class FirstPaintPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "firstpaint_probe.json")
public:
    QObject *create(const QString &, const QString &) override { return new FirstPaintProbe; }
};

#include "firstpaint_probe.moc"
