/*
 * Reads a workspace file. loadWorkspace fetches the bytes with a size cap. parseWorkspace parses
 * them as JSON and has a Checker test each key this program knows, in a fixed order, stopping at
 * the first fault. workspaceViews turns a checked object into TWorkspaceViews, with the struct
 * defaults for what is left out. Each fault carries a path of Steps. pathText turns that path into
 * words, and Locator walks the same path over the raw bytes, so the message points at the line and
 * byte the person wrote. workspaceViews reads values without checking their types, so it expects
 * an object that parseWorkspace has returned.
 */
#include "workspace.h"
#include "workspacekeys.h"

#include "identifiers.h"
#include "regularfile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>

// Reading a workspace file: its size, its JSON, every key it knows checked with the place of
// the first fault, and the views it holds.

using namespace workspacekeys;

namespace {

// Far more than any workspace a person makes: anything larger is no workspace.
constexpr qint64 kMostBytes = 16 << 20;

// Translates under the context "TWorkspace", the same context every QT_TRANSLATE_NOOP here marks,
// so the marked texts are looked up at run time.
QString say(const char *text)
{
    return QCoreApplication::translate("TWorkspace", text);
}

// One step of the way to a value in the file: a key of an object or an index of a list.
struct Step {
    QString key;
    // An index of -1 makes the step a key of an object. Any index of 0 or more makes it an element
    // of a list, and the key is not used.
    int index = -1;
};
using Path = QList<Step>;

// Where a value stands in the bytes of a JSON text that Qt has parsed: a small walk over the
// text that skips what is not on the way. The text is known to be whole JSON, so the walk
// needs no checks of its own beyond staying inside the bytes.
class Locator
{
public:
    // Holds only a reference to the bytes, so the bytes must outlive the Locator; failWith uses it
    // as a temporary.
    explicit Locator(const QByteArray &bytes)
        : b(bytes)
    {
    }

    // The byte where the value at `path` begins; 0 when it cannot be found.
    qsizetype find(const Path &path)
    {
        // Every search starts again at the first byte, so one Locator can be asked for several
        // paths.
        i = 0;
        space();
        // For the path {"tables", 1, "statistic"}, member finds where the tables list begins,
        // element(1) its second object, and member the statistic's value inside it.
        for (const Step &step : path) {
            if (i >= b.size())
                return 0;
            const qsizetype at = step.index < 0 ? member(step.key) : element(step.index);
            if (at < 0)
                return 0;
            i = at;
        }
        return i;
    }

private:
    void space()
    {
        // Skips the four whitespace characters JSON allows between tokens.
        while (i < b.size() && (b[i] == ' ' || b[i] == '\t' || b[i] == '\n' || b[i] == '\r'))
            ++i;
    }
    // The text of a string, its escapes decoded; `i` stands on its opening quote.
    QString string()
    {
        // An escape moves two bytes, so an escaped quote does not end the string; `i` ends one
        // past the closing quote.
        const qsizetype start = i++;
        while (i < b.size() && b[i] != '"')
            i += b[i] == '\\' ? 2 : 1;
        ++i;
        const QByteArray raw = b.mid(start, i - start);
        // Without escapes, dropping the two quotes and decoding UTF-8 gives the text.
        if (!raw.contains('\\'))
            return QString::fromUtf8(raw.mid(1, raw.size() - 2));
        // With escapes, Qt parses the literal inside a one-element array, so it is decoded exactly
        // as the file was.
        return QJsonDocument::fromJson("[" + raw + "]").array().at(0).toString();
    }
    void skipValue()
    {
        if (i >= b.size())
            return;
        if (b[i] == '"') {
            string();
            return;
        }
        // depth becomes 1 on the opening bracket, and the walk returns just past the bracket that
        // brings it back to 0. Strings are skipped whole, so a bracket inside a text does not
        // count.
        if (b[i] == '{' || b[i] == '[') {
            int depth = 0;
            while (i < b.size()) {
                const char c = b[i];
                if (c == '"') {
                    string();
                    continue;
                }
                ++i;
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    return;
            }
            return;
        }
        // A number, true, false or null ends at the next separator, closing bracket or whitespace.
        while (i < b.size() && b[i] != ',' && b[i] != '}' && b[i] != ']' && b[i] != ' ' && b[i] != '\n' && b[i] != '\r'
               && b[i] != '\t')
            ++i;
    }
    // The start of the value of `key` in the object at `i` (the last such key, as Qt takes
    // it); -1 when the object has none.
    qsizetype member(const QString &key)
    {
        if (b[i] != '{')
            return -1;
        ++i;
        qsizetype found = -1;
        // Commas between members are stepped over. Every member is skipped through, so a later
        // duplicate key overwrites `found`: in {"a":1,"a":2} the result is the byte of 2.
        for (space(); i < b.size() && b[i] != '}'; space()) {
            if (b[i] == ',') {
                ++i;
                continue;
            }
            const QString name = string();
            space();
            ++i; // ':'
            space();
            if (name == key)
                found = i;
            skipValue();
        }
        return found;
    }
    qsizetype element(int index)
    {
        if (b[i] != '[')
            return -1;
        ++i;
        int n = 0;
        for (space(); i < b.size() && b[i] != ']'; space()) {
            if (b[i] == ',') {
                ++i;
                continue;
            }
            // Elements are counted from 0: index 2 in [5, 6, 7] gives the byte of 7, and a list
            // shorter than that gives -1.
            if (n++ == index)
                return i;
            skipValue();
        }
        return -1;
    }

    const QByteArray &b;
    qsizetype i = 0;
};

// "linje 12 (byte 345)": a place in the file for a person and for a program.
QString placeText(const QByteArray &bytes, qsizetype byte)
{
    byte = std::clamp<qsizetype>(byte, 0, bytes.size());
    const qsizetype line = bytes.left(byte).count('\n') + 1;
    return say(QT_TRANSLATE_NOOP("TWorkspace", "linje %1 (byte %2)")).arg(QString::number(line), QString::number(byte));
}

// An entry of one of the file's lists as a person names it: "tabel 2".
QString entryText(const QString &list, int index)
{
    // Lists without a noun here fall back to their raw key followed by the number.
    static const QMap<QString, const char *> entries = {{kChannels, QT_TRANSLATE_NOOP("TWorkspace", "kanal %1")},
                                                        {kScatters, QT_TRANSLATE_NOOP("TWorkspace", "punktplot %1")},
                                                        {kTables, QT_TRANSLATE_NOOP("TWorkspace", "tabel %1")},
                                                        {kHistograms, QT_TRANSLATE_NOOP("TWorkspace", "histogram %1")}};
    // People count entries from 1, so index 1 becomes "tabel 2".
    const QString number = QString::number(index + 1);
    if (const char *entry = entries.value(list))
        return say(entry).arg(number);
    return QStringLiteral("%1 %2").arg(list, number);
}

// A name of a value in the file as a person reads it: "\"statistic\" i tabel 2".
QString pathText(const Path &path)
{
    QString out;
    // The walk goes from the last step to the first, so the innermost value is named first and
    // each outer one is joined after it with "%1 i %2".
    for (int k = path.size() - 1; k >= 0; --k) {
        const Step &s = path[k];
        QString part;
        if (s.index >= 0) {
            part = entryText(k > 0 ? path[k - 1].key : QString(), s.index);
            --k; // the list's name is said
        } else {
            part = QStringLiteral("\"%1\"").arg(s.key);
        }
        //: A value inside another in a workspace file, as in: "statistic" i tabel 2.
        out = out.isEmpty() ? part : say(QT_TRANSLATE_NOOP("TWorkspace", "%1 i %2")).arg(out, part);
    }
    return out;
}

// Checks every key this program knows; the first fault found is the one told.
class Checker
{
public:
    // The bytes are only read when a fault has to be placed.
    explicit Checker(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    // Empty until a fault. Every check returns on its first false, so it holds the first fault
    // found.
    QString error;

    // The fault of the value at `path`: `what` says it with %1 for the value's name, the
    // rest of its numbers already filled in.
    template <class... More> bool fail(const Path &path, const char *what, const More &...more)
    {
        // Always gives false, so a check can end with `return fail(...)`. The `more` arguments
        // fill %2 and onward.
        return failWith(path, say(what).arg(pathText(path), more...));
    }
    bool failWith(const Path &path, const QString &sentence)
    {
        error = QStringLiteral("%1: %2").arg(placeText(m_bytes, Locator(m_bytes).find(path)), sentence);
        return false;
    }
    bool text(const QJsonValue &v, const Path &path)
    {
        // A key left out passes; a key that is present must hold a string.
        return v.isUndefined() || v.isString() || fail(path, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være en tekst"));
    }
    bool texts(const QJsonObject &o, const Path &at, std::initializer_list<const char *> keys)
    {
        // Keys are checked in the order given, stopping at the first that is not a text.
        for (const char *key : keys) {
            const QString k = QLatin1String(key);
            if (!text(o.value(k), at + Path{{k}}))
                return false;
        }
        return true;
    }
    bool edges(const QJsonValue &v, const Path &path)
    {
        // Edges left out mean the defaults. Present edges must be at least two finite numbers,
        // each above the one before.
        if (v.isUndefined())
            return true;
        if (!v.isArray())
            return fail(path, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være en liste af stigende tal"));
        const QJsonArray a = v.toArray();
        if (a.size() < 2)
            return fail(path, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal have mindst to kanter"));
        for (int k = 0; k < a.size(); ++k) {
            if (!a[k].isDouble() || !std::isfinite(a[k].toDouble()))
                return fail(path + Path{{{}, k}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være et tal"));
            // Written as !(a > b), so equal edges fail as well: in [0, 500, 500] the fault is at
            // index 2.
            if (k > 0 && !(a[k].toDouble() > a[k - 1].toDouble()))
                return fail(path + Path{{{}, k}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 stiger ikke over kanten før den"));
        }
        return true;
    }
    // A list of objects, each checked by `entry`.
    template <class F> bool list(const QJsonObject &top, const QString &key, F entry)
    {
        const QJsonValue v = top.value(key);
        if (v.isUndefined())
            return true;
        if (!v.isArray())
            return fail({{key}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være en liste"));
        const QJsonArray a = v.toArray();
        for (int k = 0; k < a.size(); ++k) {
            // Each entry's path is {key, k}, so its faults are told as "tabel 3" and the like.
            const Path at{{key}, {{}, k}};
            if (!a[k].isObject())
                return fail(at, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være et objekt"));
            if (!entry(a[k].toObject(), at))
                return false;
        }
        return true;
    }

    // The order of these checks decides which fault is told when a file has several: format first,
    // then version, then the lists and keys in file order.
    bool check(const QJsonObject &o)
    {
        // toString gives an empty text for a value that is not a string. A number in "format" is
        // therefore told as a wrong value rather than a missing key.
        if (o.value(kFormat).toString() != QLatin1String(kWorkspaceFormat))
            return o.contains(kFormat)
                ? fail({{kFormat}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 er ikke \"%2\": dette er intet Vindra-arbejdsområde"),
                       QLatin1String(kWorkspaceFormat))
                : fail({{kFormat}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 mangler: dette er intet Vindra-arbejdsområde"));
        const QJsonValue version = o.value(kVersion);
        const double v = version.toDouble(-1);
        // The version must be a whole number from 1 to kWorkspaceVersion. For example, 1.5 is
        // refused as not whole, and 2 is refused as newer than this program reads.
        if (!version.isDouble() || v != std::floor(v) || v < 1)
            return fail({{kVersion}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være et helt tal fra 1"));
        if (v > kWorkspaceVersion)
            return fail({{kVersion}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 er %2, nyere end dette program læser (%3)"),
                        QString::number(v, 'g', 17), QString::number(kWorkspaceVersion));
        if (!list(o, kChannels, [this](const QJsonObject &c, const Path &at) {
                // Unlike other keys, a channel must have both "name" and "expression". A name
                // whose column identifier comes out as "_", or that is empty once trimmed, is
                // refused.
                if (!c.value(QStringLiteral("name")).isString() || !c.value(QStringLiteral("expression")).isString())
                    return fail(at, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal have \"name\" og \"expression\" som tekster"));
                const QString name = c.value(QStringLiteral("name")).toString().trimmed();
                if (name.isEmpty() || columnIdentifier(name) == QLatin1String("_"))
                    return fail(at + Path{{QStringLiteral("name")}},
                                QT_TRANSLATE_NOOP("TWorkspace", "%1 har intet bogstav eller ciffer"));
                return texts(c, at, {"unit"});
            }))
            return false;
        if (!text(o.value(kFilter), {{kFilter}}))
            return false;
        if (o.contains(kLanes)) {
            const QJsonValue lanes = o.value(kLanes);
            if (!lanes.isArray())
                return fail({{kLanes}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være en liste af identifikatorer"));
            const QJsonArray a = lanes.toArray();
            // Each lane must be a string that is not empty once trimmed.
            for (int k = 0; k < a.size(); ++k)
                if (!a[k].isString() || a[k].toString().trimmed().isEmpty())
                    return fail({{kLanes}, {{}, k}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være en identifikator"));
        }
        if (o.contains(kSharedAxis) && !o.value(kSharedAxis).isBool())
            return fail({{kSharedAxis}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være true eller false"));
        if (!list(o, kScatters, [this](const QJsonObject &s, const Path &at) {
                // Scatter keys only need to be texts; whether the names exist is a matter for the
                // drive they are applied to.
                return texts(s, at, {"x", "y", "z", "filter"});
            }))
            return false;
        if (!list(o, kTables, [this](const QJsonObject &t, const Path &at) {
                if (!texts(t, at, {"x", "y", "value", "statistic", "filter"}))
                    return false;
                const QJsonValue stat = t.value(QStringLiteral("statistic"));
                // A statistic that is not a string was already refused by texts, so only unknown
                // names are left to catch here.
                if (stat.isString() && !cellStatFromName(stat.toString()))
                    return fail(at + Path{{QStringLiteral("statistic")}},
                                QT_TRANSLATE_NOOP("TWorkspace", "%1 er \"%2\", ingen statistik (mean, min, max eller count)"),
                                stat.toString());
                if (!edges(t.value(QStringLiteral("xEdges")), at + Path{{QStringLiteral("xEdges")}})
                    || !edges(t.value(QStringLiteral("yEdges")), at + Path{{QStringLiteral("yEdges")}}))
                    return false;
                const QJsonValue minCount = t.value(QStringLiteral("minCount"));
                const double m = minCount.toDouble(0);
                // Capping the count at 1e9 keeps the toInt in workspaceViews inside the range of
                // int.
                if (!minCount.isUndefined() && (!minCount.isDouble() || m != std::floor(m) || m < 1 || m > 1e9))
                    return fail(at + Path{{QStringLiteral("minCount")}},
                                QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være et helt tal fra 1"));
                // toArray of a key that is left out gives an empty list. The cell count is
                // therefore checked here only when both edge lists are given, and otherwise when
                // the table is built.
                const size_t nx = t.value(QStringLiteral("xEdges")).toArray().size();
                const size_t ny = t.value(QStringLiteral("yEdges")).toArray().size();
                if (nx > 0 && ny > 0 && !cellCountFits(nx, ny))
                    return fail(at, QT_TRANSLATE_NOOP("TWorkspace", "%1 har kanter til mere end %2 celler"),
                                QString::number(kMaxCells));
                return true;
            }))
            return false;
        if (!list(o, kHistograms, [this](const QJsonObject &h, const Path &at) {
                return texts(h, at, {"column", "filter"})
                    && edges(h.value(QStringLiteral("edges")), at + Path{{QStringLiteral("edges")}});
            }))
            return false;
        if (o.contains(kPulls)) {
            if (!o.value(kPulls).isObject())
                return fail({{kPulls}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være et objekt"));
            if (!texts(o.value(kPulls).toObject(), {{kPulls}}, {"value", "pedal"}))
                return false;
        }
        if (o.contains(kAliases)) {
            if (!o.value(kAliases).isObject())
                return fail({{kAliases}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være et objekt af navne"));
            const QJsonObject a = o.value(kAliases).toObject();
            for (auto it = a.begin(); it != a.end(); ++it)
                if (it.key().trimmed().isEmpty() || !it.value().isString() || it.value().toString().trimmed().isEmpty())
                    return fail({{kAliases}, {it.key()}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal nævne en identifikator"));
        }
        if (o.contains(kTimeAxis)) {
            // A value that is not a string gives an empty text and so fails too; only the two
            // exact words pass.
            const QString t = o.value(kTimeAxis).toString();
            if (t != QLatin1String("clock") && t != QLatin1String("elapsed"))
                return fail({{kTimeAxis}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være \"clock\" eller \"elapsed\""));
        }
        if (o.contains(kCar)) {
            // The car is read as car.json reads it, so that both hold the same cars.
            if (!o.value(kCar).isObject())
                return fail({{kCar}}, QT_TRANSLATE_NOOP("TWorkspace", "%1 skal være et objekt"));
            // The car's fault is given after the path text, and its place is where "car" begins,
            // since parseCarJson reports on its own copy of the JSON.
            const TCarStoreRead car = parseCarJson(QJsonDocument(QJsonObject{{kCar, o.value(kCar)}}).toJson());
            if (!car.ok())
                return failWith({{kCar}}, QStringLiteral("%1 %2").arg(pathText({{kCar}}), car.error));
        }
        return true;
    }

private:
    const QByteArray &m_bytes;
};

// A value that is left out, or not a list, gives nothing, which means the default edges. Each
// element was already checked to be a number.
std::optional<std::vector<double>> edgesOf(const QJsonValue &v)
{
    if (!v.isArray())
        return std::nullopt;
    std::vector<double> out;
    for (const QJsonValue &e : v.toArray())
        out.push_back(e.toDouble());
    return out;
}

} // namespace

std::optional<TWorkspace> parseWorkspace(const QByteArray &bytes, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    // Qt's error offset gives the place of the parse fault.
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = say(QT_TRANSLATE_NOOP("TWorkspace", "%1: ikke JSON: %2"))
                         .arg(placeText(bytes, parseError.offset), parseError.errorString());
        return std::nullopt;
    }
    if (!doc.isObject()) {
        if (error)
            *error = say(QT_TRANSLATE_NOOP("TWorkspace", "%1: intet Vindra-arbejdsområde: filen er intet JSON-objekt"))
                         .arg(placeText(bytes, 0));
        return std::nullopt;
    }
    Checker checker(bytes);
    if (!checker.check(doc.object())) {
        if (error)
            *error = checker.error;
        return std::nullopt;
    }
    // The object is kept whole, unknown keys included, so they are written back as they were read.
    return TWorkspace{doc.object()};
}

std::optional<TWorkspace> loadWorkspace(const QString &path, QString *error)
{
    QString reason;
    // The path-prefixed text is handed to readSmallFile, whose reason is passed on unchanged.
    // Parse faults get the path added below instead.
    const std::optional<QByteArray> bytes = readSmallFile(
        path, kMostBytes, say(QT_TRANSLATE_NOOP("TWorkspace", "%1: intet Vindra-arbejdsområde:")).arg(path), reason);
    if (!bytes) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    std::optional<TWorkspace> w = parseWorkspace(*bytes, &reason);
    if (!w && error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return w;
}

// Every text is trimmed except timeAxis, and every key left out keeps the default of its struct.
TWorkspaceViews workspaceViews(const TWorkspace &workspace)
{
    const QJsonObject &o = workspace.json;
    TWorkspaceViews v;
    // A list left out gives an empty array here, so the view gets no entries.
    for (const QJsonValue &c : o.value(kChannels).toArray()) {
        const QJsonObject ch = c.toObject();
        v.channels.append({ch.value(QStringLiteral("name")).toString().trimmed(),
                           ch.value(QStringLiteral("unit")).toString().trimmed(),
                           ch.value(QStringLiteral("expression")).toString().trimmed()});
    }
    v.filter = o.value(kFilter).toString().trimmed();
    if (o.contains(kLanes)) {
        QStringList lanes;
        for (const QJsonValue &l : o.value(kLanes).toArray())
            lanes << l.toString().trimmed();
        v.lanes = lanes;
    }
    if (o.contains(kSharedAxis))
        v.sharedAxis = o.value(kSharedAxis).toBool();
    for (const QJsonValue &e : o.value(kScatters).toArray()) {
        const QJsonObject s = e.toObject();
        v.scatters.append(
            {s.value(QStringLiteral("x")).toString().trimmed(), s.value(QStringLiteral("y")).toString().trimmed(),
             s.value(QStringLiteral("z")).toString().trimmed(), s.value(QStringLiteral("filter")).toString().trimmed()});
    }
    for (const QJsonValue &e : o.value(kTables).toArray()) {
        const QJsonObject t = e.toObject();
        TWorkspaceTable table;
        // contains() separates a key left out, which keeps "RPM", from a key given as "", which
        // leaves x empty.
        if (t.contains(QStringLiteral("x")))
            table.x = t.value(QStringLiteral("x")).toString().trimmed();
        if (t.contains(QStringLiteral("y")))
            table.y = t.value(QStringLiteral("y")).toString().trimmed();
        table.value = t.value(QStringLiteral("value")).toString().trimmed();
        // An absent statistic falls back to Mean; the Checker has already refused unknown names.
        table.stat = cellStatFromName(t.value(QStringLiteral("statistic")).toString()).value_or(TCellStat::Mean);
        table.xEdges = edgesOf(t.value(QStringLiteral("xEdges")));
        table.yEdges = edgesOf(t.value(QStringLiteral("yEdges")));
        // A minCount that is left out gives 3, the same as the struct's default.
        table.minCount = t.value(QStringLiteral("minCount")).toInt(3);
        table.filter = t.value(QStringLiteral("filter")).toString().trimmed();
        v.tables.append(table);
    }
    for (const QJsonValue &e : o.value(kHistograms).toArray()) {
        const QJsonObject h = e.toObject();
        TWorkspaceHistogram histogram;
        // As with a table's axes, only a column that is left out keeps the default "RPM".
        if (h.contains(QStringLiteral("column")))
            histogram.column = h.value(QStringLiteral("column")).toString().trimmed();
        histogram.edges = edgesOf(h.value(QStringLiteral("edges")));
        histogram.filter = h.value(QStringLiteral("filter")).toString().trimmed();
        v.histograms.append(histogram);
    }
    if (o.contains(kPulls)) {
        const QJsonObject p = o.value(kPulls).toObject();
        v.pulls = TWorkspacePulls{p.value(QStringLiteral("value")).toString().trimmed(),
                                  p.value(QStringLiteral("pedal")).toString().trimmed()};
    }
    const QJsonObject aliases = o.value(kAliases).toObject();
    for (auto it = aliases.begin(); it != aliases.end(); ++it)
        v.aliases.insert(it.key().trimmed(), it.value().toString().trimmed());
    // Not trimmed, because the Checker accepted only the exact words "clock" and "elapsed".
    v.timeAxis = o.value(kTimeAxis).toString();
    if (o.contains(kCar))
        v.car = parseCarJson(QJsonDocument(QJsonObject{{kCar, o.value(kCar)}}).toJson()).car;
    return v;
}
