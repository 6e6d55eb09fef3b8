#include "driveread.h"

#include "identifiers.h"
#include "recordingformat.h"
#include "recordingparse.h"
#include "regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>

// A day's recording is some 150 MB of 432 000 rows. The rows are split at a line end near
// the middle and both halves are parsed at once, each into columns of its own sized by its
// count of lines, so nothing grows or moves while parsing; the halves are then joined
// column by column, each column narrowed to floats when every number of it was written
// with at most six significant digits (a float keeps those exactly). A row that the quick
// road below cannot take plainly (quotes, blanks around a number, a damaged field) goes to
// the shared row parser, which reads it or says exactly what is wrong, as the replay's
// reader would. Pages of the mapped file are given back as soon as they are parsed, so the
// file and the columns are not resident together.

namespace {

using recordingparse::RowParser;

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Whether the number written as [b, e) keeps its value as a float: at most six significant
// digits, and within a float's normal range.
inline bool fitsFloat(const char *b, const char *e, double v)
{
    const double a = std::fabs(v);
    if (a != 0 && !(a >= double(FLT_MIN) && a <= double(FLT_MAX)))
        return false;
    if (e - b <= 6)
        return true;
    int significant = 0;
    int zeros = 0; // zeros after the last other digit, significant only if one follows
    bool started = false;
    for (; b < e; ++b) {
        const char c = *b;
        if (c == 'e' || c == 'E')
            break;
        if (c < '0' || c > '9')
            continue;
        if (c == '0') {
            if (started)
                ++zeros;
        } else {
            started = true;
            significant += zeros + 1;
            zeros = 0;
        }
    }
    return significant <= 6;
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The common numbers of a recording the quick way: an optional "-", digits, and an
// optional "." with digits, at most 15 digits from the first that is not 0 and at most 22
// after the point. The digits then make an exact integer and the power of ten is exact, so
// one division gives the nearest double, as std::from_chars would. The end of the number,
// or null for anything else (which std::from_chars then reads or refuses).
// `significant` gets the digits from the first to the last that is not 0.
inline const char *quickNumber(const char *p, const char *e, double &v, int &significant)
{
    const bool negative = p < e && *p == '-';
    if (negative)
        ++p;
    uint64_t m = 0;
    int digits = 0;      // in m, from the first that is not 0
    int lastNonZero = 0; // digits up to and with the last that is not 0
    const char *const intStart = p;
    for (; p < e && unsigned(*p - '0') < 10; ++p) {
        const unsigned d = unsigned(*p - '0');
        if (digits || d) {
            m = m * 10 + d;
            ++digits;
            if (d)
                lastNonZero = digits;
        }
    }
    if (p == intStart)
        return nullptr;
    int decimals = 0;
    if (p < e && *p == '.') {
        ++p;
        const char *const fracStart = p;
        for (; p < e && unsigned(*p - '0') < 10; ++p) {
            const unsigned d = unsigned(*p - '0');
            if (digits || d) {
                m = m * 10 + d;
                ++digits;
                if (d)
                    lastNonZero = digits;
            }
            ++decimals;
            if (digits > 15)
                return nullptr;
        }
        if (p == fracStart)
            return nullptr;
    }
    if (digits > 15 || decimals > 22 || (p < e && *p != ','))
        return nullptr;
    v = decimals ? double(m) / kPow10[decimals] : double(m);
    if (negative)
        v = -v;
    significant = lastNonZero;
    return p;
}

// Storage for a number of values that is not initialised (the parser writes every slot it
// keeps).
template <typename T> using Raw = std::unique_ptr<T[]>;
template <typename T> Raw<T> rawArray(size_t n)
{
    return Raw<T>(new T[std::max<size_t>(n, 1)]);
}

// One half of the rows and what was parsed from it.
struct Part {
    const char *begin = nullptr;
    const char *end = nullptr;
    bool last = false; // the file's end: a row without a line end there is a row cut short
    // Gives back the pages before the pointer once parsed (null: the bytes are not mapped).
    void (*release)(const char *from, const char *to) = nullptr;

    size_t lines = 0; // line ends in [begin, end)
    size_t rows = 0;
    std::vector<Raw<double>> values;
    std::vector<char> fits; // per column: every number fits a float
    Raw<qint64> times;
    Raw<double> seconds;
    Raw<quint8> answered;
    std::vector<TDriveMarker> markers;
    bool cut = false;
    // The first row parsed and its line (counted from this part's first line, 0-based),
    // for the check across the halves.
    std::string_view firstRow;
    size_t firstRowLine = 0;
    // The first fault: the line (0-based within the part) and what.
    QString error;
    size_t errorLine = 0;
};

void releaseMapped(const char *from, const char *to)
{
    static const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t a = (uintptr_t(from) + page - 1) & ~(page - 1);
    const uintptr_t b = uintptr_t(to) & ~(page - 1);
    if (b > a)
        madvise(reinterpret_cast<void *>(a), b - a, MADV_DONTNEED);
}

void parsePart(Part &part, const recordingparse::Header &header, int textColumn)
{
    const size_t columns = size_t(header.names.size());
    part.lines = 0;
    for (const char *p = part.begin; (p = static_cast<const char *>(std::memchr(p, '\n', size_t(part.end - p))));) {
        ++part.lines;
        ++p;
    }
    const size_t capacity = part.lines;
    part.values.resize(columns);
    for (size_t c = 0; c < columns; ++c)
        if (int(c) != textColumn)
            part.values[c] = rawArray<double>(capacity);
    part.fits.assign(columns, 1);
    part.times = rawArray<qint64>(capacity);
    part.seconds = rawArray<double>(capacity);
    part.answered = rawArray<quint8>(capacity);

    std::vector<double *> columnPointers(columns, nullptr);
    for (size_t c = 0; c < columns; ++c)
        columnPointers[c] = part.values[c].get();
    double *const *const cols = columnPointers.data();
    char *const fits = part.fits.data();

    RowParser parser(header.names, textColumn);
    double lastSeconds = 0;
    bool anyRow = false;
    const char *pos = part.begin;
    const char *released = part.begin;
    constexpr size_t kReleaseStep = 4 << 20;
    size_t line = 0;
    for (; pos < part.end; ++line) {
        if (part.release && size_t(pos - released) >= kReleaseStep) {
            part.release(released, pos);
            released = pos;
        }
        const char *nl = static_cast<const char *>(std::memchr(pos, '\n', size_t(part.end - pos)));
        if (!nl) {
            if (part.last)
                part.cut = std::string_view(pos, size_t(part.end - pos)).find_first_not_of(" \t\r") != std::string_view::npos;
            break;
        }
        const char *const rowBegin = pos;
        const char *e = nl;
        pos = nl + 1;
        if (e > rowBegin && e[-1] == '\r')
            --e;
        const size_t r = part.rows;

        // The quick road: a row exactly as the recorder writes it.
        bool quick = false;
        do {
            const char *p = rowBegin;
            const char *comma = static_cast<const char *>(std::memchr(p, ',', size_t(e - p)));
            if (!comma)
                break;
            const std::optional<qint64> time = recordingparse::parseTime(std::string_view(p, size_t(comma - p)));
            if (!time)
                break;
            p = comma + 1;
            double s = 0;
            auto [sEnd, sEc] = std::from_chars(p, e, s);
            if (sEc != std::errc() || sEnd == e || *sEnd != ',' || !(s >= lastSeconds) || !std::isfinite(s))
                break;
            p = sEnd + 1;
            if (e - p < 2 || (p[0] != '0' && p[0] != '1') || p[1] != ',')
                break;
            const bool answered = p[0] == '1';
            p += 2;
            bool good = true;
            for (size_t c = 0; c < columns; ++c) {
                if (c > 0) {
                    if (p >= e || *p != ',') {
                        good = false;
                        break;
                    }
                    ++p;
                }
                if (int(c) == textColumn) {
                    const char *f = static_cast<const char *>(std::memchr(p, ',', size_t(e - p)));
                    const char *fe = f ? f : e;
                    if (std::memchr(p, '"', size_t(fe - p))) {
                        good = false;
                        break;
                    }
                    if (fe != p) {
                        const QString text = markerFromField(QString::fromUtf8(p, qsizetype(fe - p)));
                        if (!text.isEmpty())
                            part.markers.push_back({qsizetype(r), text});
                    }
                    p = fe;
                    continue;
                }
                if (p == e || *p == ',') {
                    cols[c][r] = kNoValue;
                    continue;
                }
                if (!answered) {
                    good = false;
                    break;
                }
                double v = 0;
                int significant = 0;
                if (const char *q = quickNumber(p, e, v, significant)) {
                    if (significant > 6)
                        fits[c] = 0;
                    cols[c][r] = v;
                    p = q;
                    continue;
                }
                auto [vEnd, vEc] = std::from_chars(p, e, v);
                if (vEc != std::errc() || (vEnd != e && *vEnd != ',') || !std::isfinite(v)) {
                    good = false;
                    break;
                }
                if (fits[c] && !fitsFloat(p, vEnd, v))
                    fits[c] = 0;
                cols[c][r] = v;
                p = vEnd;
            }
            if (!good || p != e)
                break;
            part.times[r] = *time;
            part.seconds[r] = s;
            part.answered[r] = answered ? 1 : 0;
            quick = true;
        } while (false);

        if (!quick) {
            const std::string_view row(rowBegin, size_t(nl - rowBegin));
            if (recordingparse::isBlank(row))
                continue;
            // Markers the quick road kept for this row before it gave up.
            while (!part.markers.empty() && part.markers.back().row == qsizetype(r))
                part.markers.pop_back();
            if (QString what = parser.parse(row, lastSeconds); !what.isEmpty()) {
                part.error = std::move(what);
                part.errorLine = line;
                break;
            }
            for (size_t c = 0; c < columns; ++c) {
                if (int(c) == textColumn)
                    continue;
                const double v = parser.values[c];
                part.values[c][r] = v;
                if (part.fits[c] && !std::isnan(v)) {
                    const std::string_view f = recordingparse::trimmed(parser.fields[3 + c]);
                    if (!fitsFloat(f.data(), f.data() + f.size(), v))
                        part.fits[c] = 0;
                }
            }
            if (textColumn >= 0 && !parser.text.isEmpty()) {
                if (const QString text = markerFromField(parser.text); !text.isEmpty())
                    part.markers.push_back({qsizetype(r), text});
            }
            part.times[r] = parser.time;
            part.seconds[r] = parser.seconds;
            part.answered[r] = parser.answered ? 1 : 0;
        }
        if (!anyRow) {
            anyRow = true;
            part.firstRow = std::string_view(rowBegin, size_t(nl - rowBegin));
            part.firstRowLine = line;
        }
        lastSeconds = part.seconds[r];
        ++part.rows;
    }
    if (part.release)
        part.release(released, pos);
}

TDriveRead failed(int line, const QString &what)
{
    TDriveRead read;
    read.error = QStringLiteral("line %1: %2").arg(line).arg(what);
    read.errorLine = line;
    return read;
}

TDriveRead parseDriveBytes(QByteArrayView bytes, int threads, bool mapped)
{
    recordingparse::Header header;
    QString error;
    if (!recordingparse::parseHeader(bytes, header, error))
        return failed(1, error);

    // The markers' column, last, is text; a recording from before markers has none.
    const int textColumn = !header.names.isEmpty() && header.names.back() == QLatin1String(kRecordingMarkerName)
        ? int(header.names.size()) - 1
        : -1;
    if (textColumn == 0)
        return failed(1, QStringLiteral("the recording has no value columns"));

    // Split at the line end nearest after the middle of the rows.
    const char *const rows = bytes.data() + header.rowsStart;
    const char *const end = bytes.data() + bytes.size();
    std::vector<Part> parts(1);
    parts[0].begin = rows;
    parts[0].end = end;
    if (threads > 1 && end - rows > 1) {
        const char *mid = rows + (end - rows) / 2;
        if (const void *nl = std::memchr(mid, '\n', size_t(end - mid)); nl && static_cast<const char *>(nl) + 1 < end) {
            parts.resize(2);
            parts[0].end = static_cast<const char *>(nl) + 1;
            parts[1].begin = parts[0].end;
            parts[1].end = end;
        }
    }
    parts.back().last = true;
    for (Part &p : parts)
        p.release = mapped ? releaseMapped : nullptr;

    if (parts.size() == 1) {
        parsePart(parts[0], header, textColumn);
    } else {
        std::thread second([&] { parsePart(parts[1], header, textColumn); });
        parsePart(parts[0], header, textColumn);
        second.join();
    }

    // The first fault in the file's order; the second half's first row must also not go
    // back in time from the first half's last.
    size_t firstLine = 2; // the line the part begins on
    for (size_t i = 0; i < parts.size(); ++i) {
        Part &p = parts[i];
        if (i > 0 && p.rows > 0) {
            double before = 0;
            for (size_t j = i; j-- > 0;) {
                if (parts[j].rows) {
                    before = parts[j].seconds[parts[j].rows - 1];
                    break;
                }
            }
            if (p.seconds[0] < before) {
                RowParser parser(header.names, textColumn);
                const QString what = parser.parse(p.firstRow, before);
                return failed(int(firstLine + p.firstRowLine), what);
            }
        }
        if (!p.error.isEmpty())
            return failed(int(firstLine + p.errorLine), p.error);
        firstLine += p.lines;
    }

    TDriveRead read;
    read.drive = std::make_unique<TDrive>();
    TDrive &drive = *read.drive;
    drive.timeUnit = QStringLiteral("s");
    drive.lastRowCut = parts.back().cut;
    size_t total = 0;
    for (const Part &p : parts)
        total += p.rows;
    drive.seconds.resize(total);
    drive.times.resize(total);
    drive.answered.resize(total);
    size_t at = 0;
    for (Part &p : parts) {
        std::copy_n(p.seconds.get(), p.rows, drive.seconds.begin() + qsizetype(at));
        std::copy_n(p.times.get(), p.rows, drive.times.begin() + qsizetype(at));
        std::copy_n(p.answered.get(), p.rows, drive.answered.begin() + qsizetype(at));
        for (TDriveMarker &m : p.markers)
            drive.markers.push_back({m.row + qsizetype(at), std::move(m.text)});
        p.seconds.reset();
        p.times.reset();
        p.answered.reset();
        at += p.rows;
    }
    // A note written rows after its marker is shown at the marker.
    settleMarkerNotes(drive.markers);

    const size_t columnCount = size_t(header.names.size());
    drive.columns.reserve(columnCount);
    for (size_t c = 0; c < columnCount; ++c) {
        if (int(c) == textColumn)
            continue;
        TDriveColumn column;
        column.name = header.names[qsizetype(c)];
        const ColumnNameParts nameParts = splitColumnName(column.name);
        column.caption = nameParts.name;
        column.unit = nameParts.unit;
        bool fits = true;
        for (const Part &p : parts)
            fits = fits && p.fits[c];
        size_t to = 0;
        if (fits) {
            column.floats.resize(total);
            for (Part &p : parts) {
                const double *v = p.values[c].get();
                float *out = column.floats.data() + to;
                for (size_t r = 0; r < p.rows; ++r)
                    out[r] = float(v[r]);
                to += p.rows;
                p.values[c].reset();
            }
        } else {
            column.doubles.resize(total);
            for (Part &p : parts) {
                std::copy_n(p.values[c].get(), p.rows, column.doubles.begin() + qsizetype(to));
                to += p.rows;
                p.values[c].reset();
            }
        }
        drive.columns.push_back(std::move(column));
    }
    assignIdentifiers(drive);
    return read;
}

} // namespace

TDriveRead parseDrive(QByteArrayView bytes, int threads)
{
    return parseDriveBytes(bytes, threads, false);
}

TDriveRead readDrive(const QString &path)
{
    // A regular file only, as every file the user names: a pipe would hold the reader, a
    // device such as /dev/zero never ends. What is read is the file as large as it was when
    // it was opened.
    QFile file;
    qint64 size = 0;
    TDriveRead read;
    if (const QString reason = openRegularFile(path, file, &size); !reason.isEmpty()) {
        read.error = QStringLiteral("Cannot open %1: %2").arg(path, reason);
        return read;
    }
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
    if (size > 0) {
        void *mapped = mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, file.handle(), 0);
        if (mapped != MAP_FAILED) {
            madvise(mapped, size_t(size), MADV_SEQUENTIAL);
            read = parseDriveBytes(QByteArrayView(static_cast<const char *>(mapped), size), threads, true);
            munmap(mapped, size_t(size));
        } else {
            // A file system that cannot map it: read as much.
            const QByteArray bytes = file.read(size);
            if (file.error() != QFileDevice::NoError) {
                read.error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
                return read;
            }
            read = parseDriveBytes(bytes, threads, false);
        }
    } else {
        read = parseDriveBytes(QByteArrayView(), threads, false);
    }
    if (read.drive)
        read.drive->source = QFileInfo(path).fileName();
    return read;
}
