// The one reader of a recording, and the fast one: a day's file read on two threads with a
// number parser of its own (see below). It is longer than 500 lines because the quick road,
// the column buffers it fills and the join are one piece tuned together; split over files,
// their inline helpers would cross files and lose what makes the read fast.

#include "driveread.h"

#include "identifiers.h"
#include "recordingcolumns.h"
#include "recordingmarkers.h"
#include "recordingparse.h"
#include "regularfile.h"
#include "textformats.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

// A day's recording is some 150 MB of 432 000 rows. The rows are split at a line end near
// the middle and both halves are parsed at once. Each half is read with read() a few MB at
// a time and each chunk parsed into columns of its own sized by its count of lines, so
// nothing grows or moves while parsing and the file and the columns are not resident
// together; the chunks are then joined column by column, each column narrowed to floats when every number of it was written
// with at most six significant digits (a float keeps those exactly). A row that the quick
// road below cannot take plainly (quotes, blanks around a number, a damaged field) goes to
// the format's row parser, which reads it or says exactly what is wrong.

namespace {

using recordingparse::TRowParser;

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Whether the number written as [b, e) keeps its value as a float: at most six significant
// digits, and within a float's normal range.
inline bool fitsFloat(const char *b, const char *e, double v)
{
    const double a = std::fabs(v);
    if (a != 0 && !(a >= double(FLT_MIN) && a <= double(FLT_MAX)))
        return false;
    if (e - b <= kFloatSignificantDigits)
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
    return significant <= kFloatSignificantDigits;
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

// A part's column: room for its rows, not initialised (the parser writes every slot it
// keeps), grown with realloc() as the chunks come. The room is reckoned from the first
// chunk's rows, so it seldom grows; when it does, a large column's pages are moved, not
// copied. Each column goes back to the system as soon as it is joined.
template <typename T> class TColumn
{
    static_assert(std::is_trivially_copyable_v<T>);

public:
    TColumn() = default;
    TColumn(TColumn &&other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_capacity(std::exchange(other.m_capacity, 0))
    {
    }
    TColumn &operator=(TColumn &&other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_capacity, other.m_capacity);
        return *this;
    }
    ~TColumn() { std::free(m_data); }

    void reserve(size_t n)
    {
        if (n <= m_capacity)
            return;
        const size_t capacity = std::max(n, m_capacity + m_capacity / 2);
        void *grown = std::realloc(m_data, capacity * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        m_data = static_cast<T *>(grown);
        m_capacity = capacity;
    }
    T *data() const { return m_data; }
    void reset()
    {
        std::free(std::exchange(m_data, nullptr));
        m_capacity = 0;
    }

private:
    T *m_data = nullptr;
    size_t m_capacity = 0;
};

// Where the bytes come from: memory (tests, fuzzing), or a file read a chunk at a time.
struct TSource {
    const char *memory = nullptr;
    int fd = -1;
    qint64 size = 0;
    qint64 chunkBytes = kDriveReadChunkBytes;
    const std::function<void(qint64)> *afterChunk = nullptr;
    // Set when a part could not be read, so the other gives up too.
    mutable std::atomic<bool> failed{false};
};

// One half of the rows and what was parsed from it.
struct TPart {
    qint64 begin = 0;
    qint64 end = 0;
    bool last = false; // the file's end: a row without a line end there is a row cut short

    size_t lines = 0; // line ends in [begin, end)
    size_t rows = 0;
    std::vector<TColumn<double>> values;
    TColumn<qint64> times;
    TColumn<double> seconds;
    TColumn<quint8> answered;
    std::vector<char> fits; // per column: every number fits a float
    std::vector<TDriveMarker> markers;
    bool cut = false;
    // The first row parsed and its line (counted from this part's first line, 0-based),
    // for the check across the halves.
    std::string firstRow;
    size_t firstRowLine = 0;
    bool anyRow = false;
    double firstSeconds = 0;
    double lastSeconds = 0;
    // The first fault: the line (0-based within the part) and what.
    QString error;
    size_t errorLine = 0;
    // Why the file could not be read (it changed meanwhile, or the system failed).
    QString readError;
};

// Parses the lines of [begin, end), which ends after a line end unless it is the end of
// the part, onto the part's columns; `after` bytes of the part follow.
void parseRows(TPart &part, TRowParser &parser, const char *begin, const char *end, qint64 after, bool partEnd,
               const recordingparse::TRecordingHeader &header, int textColumn)
{
    const size_t columns = size_t(header.names.size());
    size_t lines = 0;
    for (const char *p = begin; (p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p))));) {
        ++lines;
        ++p;
    }
    // Room for these rows and, reckoned by them, for the rest of the part.
    const size_t room = part.rows + lines + size_t(double(lines) * double(after) / double(std::max<qint64>(end - begin, 1)));
    std::vector<double *> columnPointers(columns, nullptr);
    for (size_t c = 0; c < columns; ++c) {
        if (int(c) != textColumn) {
            part.values[c].reserve(room);
            columnPointers[c] = part.values[c].data() + part.rows;
        }
    }
    part.times.reserve(room);
    part.seconds.reserve(room);
    part.answered.reserve(room);
    double *const *const cols = columnPointers.data();
    char *const fits = part.fits.data();
    qint64 *const times = part.times.data() + part.rows;
    double *const seconds = part.seconds.data() + part.rows;
    quint8 *const answeredColumn = part.answered.data() + part.rows;
    size_t rows = 0;

    double lastSeconds = part.lastSeconds;
    const char *pos = begin;
    size_t line = part.lines;
    for (; pos < end; ++line) {
        const char *nl = static_cast<const char *>(std::memchr(pos, '\n', size_t(end - pos)));
        if (!nl) {
            if (partEnd && part.last)
                part.cut = std::string_view(pos, size_t(end - pos)).find_first_not_of(" \t\r") != std::string_view::npos;
            break;
        }
        const char *const rowBegin = pos;
        const char *e = nl;
        pos = nl + 1;
        if (e > rowBegin && e[-1] == '\r')
            --e;
        const size_t r = rows;
        const qsizetype partRow = qsizetype(part.rows + r);

        // The quick road: a row exactly as the writer writes it.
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
                            part.markers.push_back({partRow, text});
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
                    if (significant > kFloatSignificantDigits)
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
            times[r] = *time;
            seconds[r] = s;
            answeredColumn[r] = answered ? 1 : 0;
            quick = true;
        } while (false);

        if (!quick) {
            const std::string_view row(rowBegin, size_t(nl - rowBegin));
            if (recordingparse::isBlank(row))
                continue;
            // Markers the quick road kept for this row before it gave up.
            while (!part.markers.empty() && part.markers.back().row == partRow)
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
                cols[c][r] = v;
                if (fits[c] && !std::isnan(v)) {
                    const std::string_view f = recordingparse::trimmed(parser.fields[3 + c]);
                    if (!fitsFloat(f.data(), f.data() + f.size(), v))
                        fits[c] = 0;
                }
            }
            if (textColumn >= 0 && !parser.text.isEmpty()) {
                if (const QString text = markerFromField(parser.text); !text.isEmpty())
                    part.markers.push_back({partRow, text});
            }
            times[r] = parser.time;
            seconds[r] = parser.seconds;
            answeredColumn[r] = parser.answered ? 1 : 0;
        }
        if (!part.anyRow) {
            part.anyRow = true;
            part.firstRow.assign(rowBegin, size_t(nl - rowBegin));
            part.firstRowLine = line;
            part.firstSeconds = seconds[r];
        }
        lastSeconds = seconds[r];
        ++rows;
    }
    part.lines += lines;
    part.rows += rows;
    part.lastSeconds = lastSeconds;
}

void parsePart(TPart &part, const TSource &source, const recordingparse::TRecordingHeader &header, int textColumn)
{
    part.fits.assign(size_t(header.names.size()), 1);
    part.values.resize(size_t(header.names.size()));
    TRowParser parser(header.names, textColumn);
    if (source.memory) {
        parseRows(part, parser, source.memory + part.begin, source.memory + part.end, 0, true, header, textColumn);
        return;
    }
    // The file a chunk at a time; a line that goes on past a chunk's end is carried over to
    // the front of the next.
    std::vector<char> buffer;
    size_t carry = 0;
    for (qint64 offset = part.begin; offset < part.end;) {
        if (source.failed.load(std::memory_order_relaxed))
            return;
        const qint64 want = std::min(source.chunkBytes, part.end - offset);
        if (buffer.size() < carry + size_t(want))
            buffer.resize(carry + size_t(want));
        if (QString why = readFileAt(source.fd, offset, buffer.data() + carry, want); !why.isEmpty()) {
            part.readError = std::move(why);
            source.failed = true;
            return;
        }
        offset += want;
        if (source.afterChunk && *source.afterChunk)
            (*source.afterChunk)(offset);
        const char *const b = buffer.data();
        const char *const e = b + carry + size_t(want);
        const bool partEnd = offset == part.end;
        const char *parseEnd = e;
        if (!partEnd) {
            const void *nl = memrchr(b + carry, '\n', size_t(want));
            if (!nl) {
                carry += size_t(want);
                continue;
            }
            parseEnd = static_cast<const char *>(nl) + 1;
        }
        parseRows(part, parser, b, parseEnd, part.end - offset, partEnd, header, textColumn);
        if (!part.error.isEmpty())
            return;
        carry = size_t(e - parseEnd);
        std::memmove(buffer.data(), parseEnd, carry);
    }
}

// The bytes from `offset` up to and with the first line end after it, or to the end, or
// `limit` bytes of a line that goes on: read in growing steps, so a file without one is
// read once, not in a loop of retries.
QString readLine(const TSource &source, qint64 offset, QByteArray &out, qint64 limit = std::numeric_limits<qint64>::max())
{
    out.clear();
    const qint64 until = offset + std::min(limit, source.size - offset);
    if (source.memory) {
        const char *from = source.memory + offset;
        const void *nl = std::memchr(from, '\n', size_t(until - offset));
        const qint64 length = nl ? static_cast<const char *>(nl) + 1 - from : until - offset;
        out = QByteArray::fromRawData(from, qsizetype(length));
        return {};
    }
    qint64 step = 64 << 10;
    while (offset + out.size() < until) {
        const qint64 have = out.size();
        const qint64 want = std::min(step, until - offset - have);
        out.resize(qsizetype(have + want));
        if (QString why = readFileAt(source.fd, offset + have, out.data() + have, want); !why.isEmpty())
            return why;
        if (const void *nl = std::memchr(out.constData() + have, '\n', size_t(want))) {
            out.truncate(qsizetype(static_cast<const char *>(nl) + 1 - out.constData()));
            break;
        }
        step = std::min<qint64>(step * 2, 64 << 20);
    }
    return {};
}

// The offset from UTC that a row's time was written in: its "+02:00", "-05:00" or "Z";
// a time without one is local time, whose offset at that moment it is.
qint32 clockOffsetOf(const QByteArray &row, qint64 msSinceEpoch)
{
    const qsizetype comma = row.indexOf(',');
    const std::string_view time =
        recordingparse::trimmed(std::string_view(row.constData(), size_t(comma < 0 ? row.size() : comma)));
    if (time.size() > 19) {
        const std::string_view rest = time.substr(19);
        const size_t sign = rest.find_first_of("+-Z");
        if (sign != std::string_view::npos) {
            if (rest[sign] == 'Z')
                return 0;
            const std::string_view digits = rest.substr(sign + 1);
            if (digits.size() >= 4 && std::isdigit(uchar(digits[0])) && std::isdigit(uchar(digits[1]))) {
                const size_t m = digits[2] == ':' ? 3 : 2;
                if (digits.size() >= m + 2 && std::isdigit(uchar(digits[m])) && std::isdigit(uchar(digits[m + 1]))) {
                    const int hours = (digits[0] - '0') * 10 + (digits[1] - '0');
                    const int minutes = (digits[m] - '0') * 10 + (digits[m + 1] - '0');
                    return (rest[sign] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
                }
            }
        }
    }
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch).offsetFromUtc();
}

TDriveRead failed(int line, const QString &what)
{
    TDriveRead read;
    read.error = QCoreApplication::translate("TDriveRead", "linje %1: %2").arg(QString::number(line), what);
    read.errorLine = line;
    return read;
}

// Reads and parses the rows of `source`. `readError` gets why its bytes could not be read,
// if so; the read is then not to be used.
TDriveRead parseSource(const TSource &source, int threads, QString &readError)
{
    QByteArray head;
    if (QString why = readLine(source, 0, head); !why.isEmpty()) {
        readError = std::move(why);
        return {};
    }
    recordingparse::TRecordingHeader header;
    QString error;
    if (!recordingparse::parseHeader(head, header, error))
        return failed(1, error);

    // The markers' column, last, is text; a recording from before markers has none.
    const int textColumn = !header.names.isEmpty() && header.names.back() == QLatin1String(kRecordingMarkerName)
        ? int(header.names.size()) - 1
        : -1;
    if (textColumn == 0)
        return failed(1, QCoreApplication::translate("TRecordingParse", "optagelsen har ingen værdikolonner"));

    // Split at the line end nearest after the middle of the rows; a damaged file whose
    // middle is one endless line is not split.
    const qint64 rows = header.rowsStart;
    const qint64 end = source.size;
    std::vector<TPart> parts(1);
    parts[0].begin = rows;
    parts[0].end = end;
    if (threads > 1 && end - rows > 1) {
        const qint64 mid = rows + (end - rows) / 2;
        QByteArray line;
        if (QString why = readLine(source, mid, line, 1 << 20); !why.isEmpty()) {
            readError = std::move(why);
            return {};
        }
        if (const qint64 split = mid + line.size(); line.endsWith('\n') && split < end) {
            parts.resize(2);
            parts[0].end = split;
            parts[1].begin = split;
            parts[1].end = end;
        }
    }
    parts.back().last = true;

    if (parts.size() == 1) {
        parsePart(parts[0], source, header, textColumn);
    } else {
        std::thread second([&] { parsePart(parts[1], source, header, textColumn); });
        parsePart(parts[0], source, header, textColumn);
        second.join();
    }
    for (const TPart &p : parts) {
        if (!p.readError.isEmpty()) {
            readError = p.readError;
            return {};
        }
    }

    // The first fault in the file's order; the second half's first row must also not go
    // back in time from the first half's last.
    size_t firstLine = 2; // the line the part begins on
    for (size_t i = 0; i < parts.size(); ++i) {
        TPart &p = parts[i];
        if (i > 0 && p.rows > 0) {
            double before = 0;
            for (size_t j = i; j-- > 0;) {
                if (parts[j].rows) {
                    before = parts[j].lastSeconds;
                    break;
                }
            }
            if (p.firstSeconds < before) {
                TRowParser parser(header.names, textColumn);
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
    for (const TPart &p : parts)
        total += p.rows;
    drive.seconds.resize(total);
    drive.times.resize(total);
    drive.answered.resize(total);
    size_t at = 0;
    for (TPart &p : parts) {
        for (TDriveMarker &m : p.markers)
            drive.markers.push_back({m.row + qsizetype(at), std::move(m.text)});
        if (p.rows) {
            std::copy_n(p.seconds.data(), p.rows, drive.seconds.begin() + qsizetype(at));
            std::copy_n(p.times.data(), p.rows, drive.times.begin() + qsizetype(at));
            std::copy_n(p.answered.data(), p.rows, drive.answered.begin() + qsizetype(at));
        }
        p.seconds.reset();
        p.times.reset();
        p.answered.reset();
        at += p.rows;
    }
    // A note written rows after its marker is shown at the marker.
    settleMarkerNotes(drive.markers);
    // The offset of the clock, from the first row as it was read (the file is not read
    // again: it may have changed since).
    for (const TPart &p : parts) {
        if (p.rows) {
            drive.clockOffset = clockOffsetOf(QByteArray::fromStdString(p.firstRow), drive.times.front());
            break;
        }
    }

    const size_t columnCount = size_t(header.names.size());
    drive.columns.reserve(columnCount);
    for (size_t c = 0; c < columnCount; ++c) {
        if (int(c) == textColumn)
            continue;
        TDriveColumn column;
        column.name = header.names[qsizetype(c)];
        const TColumnNameParts nameParts = splitColumnName(column.name);
        column.caption = nameParts.name;
        column.unit = nameParts.unit;
        bool fits = true;
        for (const TPart &p : parts)
            fits = fits && p.fits[c];
        size_t to = 0;
        if (fits)
            column.floats.resize(total);
        else
            column.doubles.resize(total);
        for (TPart &p : parts) {
            if (p.rows) {
                const double *v = p.values[c].data();
                if (fits) {
                    float *out = column.floats.data() + to;
                    for (size_t r = 0; r < p.rows; ++r)
                        out[r] = float(v[r]);
                } else {
                    std::copy_n(v, p.rows, column.doubles.begin() + qsizetype(to));
                }
            }
            to += p.rows;
            p.values[c].reset();
        }
        drive.columns.push_back(std::move(column));
    }
    assignIdentifiers(drive);
    return read;
}

} // namespace

TDriveRead parseDrive(QByteArrayView bytes, int threads)
{
    TSource source;
    static const char nothing = 0;
    source.memory = bytes.isEmpty() ? &nothing : bytes.data();
    source.size = bytes.size();
    QString readError;
    return parseSource(source, threads, readError);
}

TDriveRead readDrive(const QString &path, const TDriveReadOptions &options)
{
    // A regular file only, as every file the user names: a pipe would hold the reader, a
    // device such as /dev/zero never ends. What is read is the file as large as it was when
    // it was opened.
    QFile file;
    qint64 size = 0;
    TDriveRead read;
    if (const QString reason = openRegularFile(path, file, &size); !reason.isEmpty()) {
        read.error = QCoreApplication::translate("TDriveRead", "Kan ikke åbne %1: %2").arg(path, reason);
        return read;
    }
    // Read with read(), a chunk at a time, never mapped: another program may empty or
    // shorten the file while it is read (a new recording onto the same name, a copy over
    // it), and a mapping would then end this program on SIGBUS.
    TSource source;
    source.fd = file.handle();
    source.size = size;
    source.chunkBytes = std::max<qint64>(options.chunkBytes, 1);
    source.afterChunk = &options.afterChunk;
    const TFileState before = fileState(source.fd);
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 2u));
    QString readError;
    read = parseSource(source, options.threads > 0 ? options.threads : threads, readError);
    // A file written to while it was read may have given a mixture of two files, whose
    // fault is no fault of either: that is said as what it is. A recording that only grew
    // meanwhile reads as large as it was.
    if (readError.isEmpty() && !read.ok() && fileState(source.fd) != before)
        readError = fileChangedReason();
    if (!readError.isEmpty()) {
        read = {};
        read.error = QCoreApplication::translate("TDriveRead", "Kan ikke læse %1: %2").arg(path, readError);
        return read;
    }
    if (read.drive)
        read.drive->source = QFileInfo(path).fileName();
    return read;
}
