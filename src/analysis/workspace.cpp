/*
 * Reads, checks, edits and writes a workspace, a JSON object that is kept as parsed, so keys this
 * code does not read survive a load and a save. parseWorkspace runs Checker over every known key,
 * and on a fault Locator turns the JSON path into a line and byte of the file. workspaceViews
 * reads the checked object into typed views, and the setWorkspace functions write changes back
 * into the same object. Against a drive, meet decides which aliases hold, missingWorkspaceNames
 * lists what the drive cannot supply, and resolveWorkspace renames and fills defaults for
 * addWorkspaceChannels, workspaceTable and workspaceHistogram.
 */
#include "workspace.h"

#include "drive.h"
#include "drivestats.h"
#include "filesave.h"
#include "identifiers.h"
#include "pulls.h"
#include "regularfile.h"
#include "scatterdata.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>

namespace {

// Far more than any workspace a person makes: anything larger is no workspace.
constexpr qint64 kMostBytes = 16 << 20;

// The top-level keys, shared by Checker, workspaceViews and the setters, so all of them read and
// write the same names.
const QString kFormat = QStringLiteral("format");
const QString kVersion = QStringLiteral("version");
const QString kChannels = QStringLiteral("channels");
const QString kFilter = QStringLiteral("filter");
const QString kLanes = QStringLiteral("lanes");
const QString kSharedAxis = QStringLiteral("sharedAxis");
const QString kScatters = QStringLiteral("scatters");
const QString kTables = QStringLiteral("tables");
const QString kHistograms = QStringLiteral("histograms");
const QString kPulls = QStringLiteral("pulls");
const QString kAliases = QStringLiteral("aliases");
const QString kTimeAxis = QStringLiteral("timeAxis");
const QString kCar = QStringLiteral("car");

// One step of the way to a value in the file: a key of an object or an index of a list.
struct Step {
    // A step is a key when index is -1 and a list position otherwise: Path{{k}} builds a key step,
    // Path{{{}, k}} an index step.
    QString key;
    int index = -1;
};
using Path = QList<Step>;

// Where a value stands in the bytes of a JSON text that Qt has parsed: a small walk over the
// text that skips what is not on the way. The text is known to be whole JSON, so the walk
// needs no checks of its own beyond staying inside the bytes.
class Locator
{
public:
    // Keeps a reference to the bytes, so a Locator must not outlive them.
    explicit Locator(const QByteArray &bytes)
        : b(bytes)
    {
    }

    // The byte where the value at `path` begins; 0 when it cannot be found.
    qsizetype find(const Path &path)
    {
        // Each find starts again at the top of the text, so one Locator can answer several paths.
        i = 0;
        space();
        for (const Step &step : path) {
            if (i >= b.size())
                return 0;
            // member and element give -1 for a missing step, which find turns into byte 0, the
            // start of the file.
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
        while (i < b.size() && (b[i] == ' ' || b[i] == '\t' || b[i] == '\n' || b[i] == '\r'))
            ++i;
    }
    // The text of a string, its escapes decoded; `i` stands on its opening quote.
    QString string()
    {
        // A backslash skips two bytes, so an escaped quote does not end the string; i ends one
        // past the closing quote.
        const qsizetype start = i++;
        while (i < b.size() && b[i] != '"')
            i += b[i] == '\\' ? 2 : 1;
        ++i;
        const QByteArray raw = b.mid(start, i - start);
        // Without escapes, the bytes between the quotes are the text; with them, Qt's parser
        // decodes the string by reading it as a one-element array.
        if (!raw.contains('\\'))
            return QString::fromUtf8(raw.mid(1, raw.size() - 2));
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
        // Objects and lists are skipped by counting brackets, with strings skipped whole so that
        // brackets inside them do not count; the walk stops when depth returns to 0 at the
        // matching close.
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
        // Numbers, true, false and null run until a comma, a closing bracket or white space.
        while (i < b.size() && b[i] != ',' && b[i] != '}' && b[i] != ']' && b[i] != ' ' && b[i] != '\n' && b[i] != '\r'
               && b[i] != '\t')
            ++i;
    }
    // The start of the value of `key` in the object at `i` (the last such key, as Qt takes
    // it); -1 when the object has none.
    qsizetype member(const QString &key)
    {
        // A key step on a value that is no object finds nothing.
        if (b[i] != '{')
            return -1;
        ++i;
        qsizetype found = -1;
        for (space(); i < b.size() && b[i] != '}'; space()) {
            if (b[i] == ',') {
                ++i;
                continue;
            }
            const QString name = string();
            space();
            // The text is whole JSON, so after a name and white space the next byte is the colon.
            ++i; // ':'
            space();
            // Scanning goes on after a match, so a later equal key replaces found.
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
            // n counts elements from 0, as Step::index does; the loop steps over the commas and
            // white space between them.
            if (n++ == index)
                return i;
            skipValue();
        }
        return -1;
    }

    const QByteArray &b;
    qsizetype i = 0;
};

// "line 12 (byte 345)": a place in the file for a person and for a program.
QString placeText(const QByteArray &bytes, qsizetype byte)
{
    byte = std::clamp<qsizetype>(byte, 0, bytes.size());
    const qsizetype line = bytes.left(byte).count('\n') + 1;
    return QStringLiteral("line %1 (byte %2)").arg(line).arg(byte);
}

// A name of a value in the file as a person reads it: "\"statistic\" of table 2".
QString pathText(const Path &path)
{
    static const QMap<QString, QString> entries = {{kChannels, QStringLiteral("channel")},
                                                   {kScatters, QStringLiteral("scatter")},
                                                   {kTables, QStringLiteral("table")},
                                                   {kHistograms, QStringLiteral("histogram")}};
    QString out;
    // Steps are read from the last back, so the innermost value is named first: Path{tables, 1,
    // statistic} gives "statistic" of table 2.
    for (int k = path.size() - 1; k >= 0; --k) {
        const Step &s = path[k];
        if (s.index >= 0) {
            // An index step takes its name from the list's key before it, made singular for the
            // four known lists; other lists keep their key. Positions are counted from 1.
            const QString list = k > 0 ? path[k - 1].key : QString();
            out += QStringLiteral(" of %1 %2").arg(entries.value(list, list), QString::number(s.index + 1));
            --k; // the list's name is said
        } else {
            out += out.isEmpty() ? QStringLiteral("\"%1\"").arg(s.key) : QStringLiteral(" of \"%1\"").arg(s.key);
        }
    }
    return out;
}

// Checks every key this program knows; the first fault found is the one told.
class Checker
{
public:
    explicit Checker(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }
    QString error;

    // Every check fails through this method, which records the fault; callers stop at the first
    // false, so error keeps the first fault found.
    bool fail(const Path &path, const QString &what)
    {
        error = QStringLiteral("%1: %2 %3").arg(placeText(m_bytes, Locator(m_bytes).find(path)), pathText(path), what);
        return false;
    }
    bool text(const QJsonValue &v, const Path &path)
    {
        // An absent key passes; a present one must be a string.
        return v.isUndefined() || v.isString() || fail(path, QStringLiteral("must be a text"));
    }
    bool texts(const QJsonObject &o, const Path &at, std::initializer_list<const char *> keys)
    {
        for (const char *key : keys) {
            const QString k = QLatin1String(key);
            if (!text(o.value(k), at + Path{{k}}))
                return false;
        }
        return true;
    }
    // Edges must be at least two finite numbers, each strictly above the one before: [0, 1, 1]
    // fails at the third edge, because equal neighbours do not rise.
    bool edges(const QJsonValue &v, const Path &path)
    {
        if (v.isUndefined())
            return true;
        if (!v.isArray())
            return fail(path, QStringLiteral("must be a list of rising numbers"));
        const QJsonArray a = v.toArray();
        if (a.size() < 2)
            return fail(path, QStringLiteral("must hold at least two edges"));
        for (int k = 0; k < a.size(); ++k) {
            if (!a[k].isDouble() || !std::isfinite(a[k].toDouble()))
                return fail(path + Path{{{}, k}}, QStringLiteral("must be a number"));
            if (k > 0 && !(a[k].toDouble() > a[k - 1].toDouble()))
                return fail(path + Path{{{}, k}}, QStringLiteral("does not rise above the edge before it"));
        }
        return true;
    }
    // A list of objects, each checked by `entry`.
    template <class F> bool list(const QJsonObject &top, const QString &key, F entry)
    {
        // An absent list passes; each entry is checked with its own path, so a fault names, say,
        // table 2.
        const QJsonValue v = top.value(key);
        if (v.isUndefined())
            return true;
        if (!v.isArray())
            return fail({{key}}, QStringLiteral("must be a list"));
        const QJsonArray a = v.toArray();
        for (int k = 0; k < a.size(); ++k) {
            const Path at{{key}, {{}, k}};
            if (!a[k].isObject())
                return fail(at, QStringLiteral("must be an object"));
            if (!entry(a[k].toObject(), at))
                return false;
        }
        return true;
    }

    bool check(const QJsonObject &o)
    {
        // The format is checked first: when it is wrong or missing, nothing else is read as a
        // workspace.
        if (o.value(kFormat).toString() != QLatin1String(kWorkspaceFormat))
            return fail({{kFormat}},
                        o.contains(kFormat)
                            ? QStringLiteral("is not \"%1\": this is no Vindra workspace").arg(QLatin1String(kWorkspaceFormat))
                            : QStringLiteral("is missing: this is no Vindra workspace"));
        const QJsonValue version = o.value(kVersion);
        const double v = version.toDouble(-1);
        if (!version.isDouble() || v != std::floor(v) || v < 1)
            return fail({{kVersion}}, QStringLiteral("must be a whole number from 1"));
        // A whole number above kWorkspaceVersion is refused and its value is given in the fault.
        if (v > kWorkspaceVersion)
            return fail({{kVersion}},
                        QStringLiteral("is %1, newer than this program reads (%2)").arg(QString::number(v, 'g', 17)).arg(kWorkspaceVersion));
        if (!list(o, kChannels, [this](const QJsonObject &c, const Path &at) {
                if (!c.value(QStringLiteral("name")).isString() || !c.value(QStringLiteral("expression")).isString())
                    return fail(at, QStringLiteral("needs a \"name\" and an \"expression\" as texts"));
                const QString name = c.value(QStringLiteral("name")).toString().trimmed();
                // The fault text treats a name whose identifier is only "_" as a name with no
                // letter or digit.
                if (name.isEmpty() || columnIdentifier(name) == QLatin1String("_"))
                    return fail(at + Path{{QStringLiteral("name")}}, QStringLiteral("has no letter or digit"));
                return texts(c, at, {"unit"});
            }))
            return false;
        if (!text(o.value(kFilter), {{kFilter}}))
            return false;
        if (o.contains(kLanes)) {
            const QJsonValue lanes = o.value(kLanes);
            if (!lanes.isArray())
                return fail({{kLanes}}, QStringLiteral("must be a list of identifiers"));
            const QJsonArray a = lanes.toArray();
            // Lanes must be strings that are not blank; workspaceViews trims them when it reads
            // them.
            for (int k = 0; k < a.size(); ++k)
                if (!a[k].isString() || a[k].toString().trimmed().isEmpty())
                    return fail({{kLanes}, {{}, k}}, QStringLiteral("must be an identifier"));
        }
        if (o.contains(kSharedAxis) && !o.value(kSharedAxis).isBool())
            return fail({{kSharedAxis}}, QStringLiteral("must be true or false"));
        if (!list(o, kScatters, [this](const QJsonObject &s, const Path &at) {
                return texts(s, at, {"x", "y", "z", "filter"});
            }))
            return false;
        if (!list(o, kTables, [this](const QJsonObject &t, const Path &at) {
                if (!texts(t, at, {"x", "y", "value", "statistic", "filter"}))
                    return false;
                const QJsonValue stat = t.value(QStringLiteral("statistic"));
                // An absent statistic passes, and workspaceViews then takes the mean; a present
                // one must be a name that cellStatFromName knows.
                if (stat.isString() && !cellStatFromName(stat.toString()))
                    return fail(at + Path{{QStringLiteral("statistic")}},
                                QStringLiteral("is \"%1\", no statistic (mean, min, max or count)").arg(stat.toString()));
                if (!edges(t.value(QStringLiteral("xEdges")), at + Path{{QStringLiteral("xEdges")}})
                    || !edges(t.value(QStringLiteral("yEdges")), at + Path{{QStringLiteral("yEdges")}}))
                    return false;
                const QJsonValue minCount = t.value(QStringLiteral("minCount"));
                const double m = minCount.toDouble(0);
                // A present minCount must be a whole number from 1 to 1e9, which also keeps it
                // within the int range that toInt reads.
                if (!minCount.isUndefined() && (!minCount.isDouble() || m != std::floor(m) || m < 1 || m > 1e9))
                    return fail(at + Path{{QStringLiteral("minCount")}}, QStringLiteral("must be a whole number from 1"));
                const size_t nx = t.value(QStringLiteral("xEdges")).toArray().size();
                const size_t ny = t.value(QStringLiteral("yEdges")).toArray().size();
                // The cell count is checked here only when both edge lists are given; edges left
                // to their defaults are checked when workspaceTable builds the table.
                if (nx > 0 && ny > 0 && !cellCountFits(nx, ny))
                    return fail(at, QStringLiteral("has edges of more than %1 cells").arg(kMaxCells));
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
                return fail({{kPulls}}, QStringLiteral("must be an object"));
            if (!texts(o.value(kPulls).toObject(), {{kPulls}}, {"value", "pedal"}))
                return false;
        }
        if (o.contains(kAliases)) {
            if (!o.value(kAliases).isObject())
                return fail({{kAliases}}, QStringLiteral("must be an object of names"));
            const QJsonObject a = o.value(kAliases).toObject();
            // Each alias needs a name that is not blank and a string meaning that is not blank;
            // the fault's path names the alias by its key.
            for (auto it = a.begin(); it != a.end(); ++it)
                if (it.key().trimmed().isEmpty() || !it.value().isString() || it.value().toString().trimmed().isEmpty())
                    return fail({{kAliases}, {it.key()}}, QStringLiteral("must name an identifier"));
        }
        if (o.contains(kTimeAxis)) {
            // A time axis that is not a string reads as empty text and so fails too.
            const QString t = o.value(kTimeAxis).toString();
            if (t != QLatin1String("clock") && t != QLatin1String("elapsed"))
                return fail({{kTimeAxis}}, QStringLiteral("must be \"clock\" or \"elapsed\""));
        }
        if (o.contains(kCar)) {
            // The car is read as car.json reads it, so that both hold the same cars.
            if (!o.value(kCar).isObject())
                return fail({{kCar}}, QStringLiteral("must be an object"));
            // The car is wrapped under its own key and handed to parseCarJson as bytes, the same
            // way workspaceViews reads it, so a car that passes here parses there.
            const TCarStoreRead car = parseCarJson(QJsonDocument(QJsonObject{{kCar, o.value(kCar)}}).toJson());
            if (!car.ok())
                return fail({{kCar}}, car.error);
        }
        return true;
    }

private:
    const QByteArray &m_bytes;
};

// An absent value or one that is no list gives none, which leaves the caller to choose default
// edges.
std::optional<std::vector<double>> edgesOf(const QJsonValue &v)
{
    if (!v.isArray())
        return std::nullopt;
    std::vector<double> out;
    for (const QJsonValue &e : v.toArray())
        out.push_back(e.toDouble());
    return out;
}

QJsonArray edgesJson(const std::vector<double> &edges)
{
    QJsonArray a;
    for (const double e : edges)
        a.append(e);
    return a;
}

// Sets `key` of `o` to `value`, or takes it out when `value` is what leaving it out means.
void setOrOmit(QJsonObject &o, const QString &key, const QJsonValue &value, bool omit)
{
    if (omit)
        o.remove(key);
    else
        o.insert(key, value);
}

// Puts `entry`'s known keys over the first entry of the list `key` (or makes that entry).
void setFirst(TWorkspace &w, const QString &key, const QJsonObject &entry, const QStringList &known)
{
    // Only the known keys are replaced, so the first entry's other keys and every later entry stay
    // as they were; an empty or absent list gets this entry as its only one.
    QJsonArray list = w.json.value(key).toArray();
    QJsonObject first = list.isEmpty() ? QJsonObject() : list.first().toObject();
    // Known keys are removed before the insert, so a key the new entry leaves out (edges that are
    // none) is dropped rather than kept from before.
    for (const QString &k : known)
        first.remove(k);
    for (auto it = entry.begin(); it != entry.end(); ++it)
        first.insert(it.key(), it.value());
    if (list.isEmpty())
        list.append(first);
    else
        list[0] = first;
    w.json.insert(key, list);
}

bool isIdentifierChar(QChar c)
{
    // Only ASCII letters, digits and the underscore count; any other character, a non-ASCII letter
    // included, ends a word.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
}

// Whether the drive has a column by this name: drive.find's way, or a caption two columns
// share (the replay's lanes take that as the one of them that holds numbers).
bool hasColumn(const TDrive &drive, const QString &name)
{
    if (drive.find(name) >= 0)
        return true;
    return std::any_of(drive.columns.begin(), drive.columns.end(), [&name](const TDriveColumn &c) {
        // A caption matches regardless of case and of spaces around the name.
        return c.caption.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    });
}

// A column with only its identifier: what an expression is checked against.
void addNameOnly(TDrive &drive, const QString &identifier)
{
    TDriveColumn c;
    c.name = c.caption = c.identifier = identifier;
    c.computed = true;
    drive.columns.push_back(std::move(c));
}

// The names an expression uses that the drive lacks; each is then added to `probe` as a
// column, so that it is found once. A fault other than an unknown name ends the search
// (it is told where the expression is used).
void collectUnknown(TDrive &probe, const QString &expression, QStringList &missing)
{
    // Each pass finds one unknown name and adds it, so the next check can get past it; the guard
    // stops after 256 passes, and a blank expression is never checked.
    for (int guard = 0; guard < 256 && !expression.trimmed().isEmpty(); ++guard) {
        const std::optional<TExprFault> fault = checkExpression(probe, expression);
        if (!fault || fault->name.isEmpty())
            return;
        QString name = fault->name;
        // For d_Foo it is Foo that is listed and added as a column.
        if (name.startsWith(QLatin1String("d_")) && name.size() > 2)
            name = name.mid(2); // the rate of a column that is not there
        if (!missing.contains(name))
            missing << name;
        addNameOnly(probe, name);
    }
}

// The drive's columns without their values.
TDrive driveColumnsOnlyOf(const TDrive &drive)
{
    // Keeps the source, the time unit and each column's names, unit, identifier and computed mark,
    // but no values.
    TDrive d;
    d.source = drive.source;
    d.timeUnit = drive.timeUnit;
    for (const TDriveColumn &c : drive.columns) {
        TDriveColumn copy;
        copy.name = c.name;
        copy.caption = c.caption;
        copy.unit = c.unit;
        copy.identifier = c.identifier;
        copy.computed = c.computed;
        d.columns.push_back(std::move(copy));
    }
    return d;
}

// Where a workspace meets a drive: the aliases that hold there (the drive lacks the name
// and has what it stands for), and a probe of the drive's columns with the workspace's
// channels among them, for the expressions.
struct Meeting {
    TWorkspaceViews views;
    QMap<QString, QString> aliases;
    TDrive probe;
};

Meeting meet(const TWorkspace &workspace, const TDrive &drive)
{
    Meeting m;
    m.views = workspaceViews(workspace);
    m.probe = driveColumnsOnlyOf(drive);
    // The workspace's channels replace computed columns the drive had.
    m.probe.columns.erase(
        std::remove_if(m.probe.columns.begin(), m.probe.columns.end(), [](const TDriveColumn &c) { return c.computed; }),
        m.probe.columns.end());
    // Channels are added only to this copy: aliases are judged with the channels present, while
    // m.probe keeps only the drive's own columns so that missingWorkspaceNames can add channels
    // one at a time, in order.
    TDrive named = m.probe;
    for (const TChannelDef &c : std::as_const(m.views.channels))
        addNameOnly(named, columnIdentifier(c.name));
    // An alias holds only where its name is absent and its meaning present: Speed → GPS_Speed
    // holds on a drive with GPS_Speed and no Speed, and is dropped on one that has Speed.
    for (auto it = m.views.aliases.begin(); it != m.views.aliases.end(); ++it)
        if (!hasColumn(named, it.key()) && hasColumn(named, it.value()))
            m.aliases.insert(it.key(), it.value());
    return m;
}

QString resolvedName(const Meeting &m, const QString &name)
{
    // A name without an alias that holds stands for itself.
    return m.aliases.value(name, name);
}

} // namespace

TWorkspace emptyWorkspace()
{
    TWorkspace w;
    // Holds only format and version, the two keys Checker demands, so it passes parseWorkspace as
    // written.
    w.json.insert(kFormat, QLatin1String(kWorkspaceFormat));
    w.json.insert(kVersion, kWorkspaceVersion);
    return w;
}

std::optional<TWorkspace> parseWorkspace(const QByteArray &bytes, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    // Syntax faults are placed by Qt's offset; faults in the content are placed by Checker through
    // Locator.
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("%1: no JSON: %2").arg(placeText(bytes, parseError.offset), parseError.errorString());
        return std::nullopt;
    }
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("%1: no Vindra workspace: the file is no JSON object").arg(placeText(bytes, 0));
        return std::nullopt;
    }
    Checker checker(bytes);
    if (!checker.check(doc.object())) {
        if (error)
            *error = checker.error;
        return std::nullopt;
    }
    // The whole object is kept, keys that Checker does not read included.
    return TWorkspace{doc.object()};
}

QByteArray workspaceBytes(const TWorkspace &workspace)
{
    return QJsonDocument(workspace.json).toJson(QJsonDocument::Indented);
}

std::optional<TWorkspace> loadWorkspace(const QString &path, QString *error)
{
    QString reason;
    // Reading up to one byte past the limit tells a file at the limit from a larger one without
    // reading all of a large file.
    const std::optional<QByteArray> bytes = readRegularFile(path, kMostBytes + 1, &reason);
    if (!bytes) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(path, reason);
        return std::nullopt;
    }
    if (bytes->size() > kMostBytes) {
        if (error)
            *error = QStringLiteral("%1: no Vindra workspace: it is larger than %2 bytes").arg(path).arg(kMostBytes);
        return std::nullopt;
    }
    std::optional<TWorkspace> w = parseWorkspace(*bytes, &reason);
    if (!w && error)
        *error = QStringLiteral("%1: %2").arg(path, reason);
    return w;
}

bool saveWorkspace(const QString &path, const TWorkspace &workspace, QString *error)
{
    const QFileInfo info(path);
    // isSymLink also catches a link whose target is gone, for which exists() is false.
    if (info.exists() || info.isSymLink()) {
        // What is there and is no workspace this program reads would be lost without a word.
        QString why;
        // A file already there is overwritten only when it loads as a workspace; anything else is
        // left as it is, and the load's reason is given.
        if (!loadWorkspace(path, &why)) {
            if (error)
                *error = QStringLiteral("Cannot save %1: what is there is no workspace this program reads (%2); it is "
                                        "left as it is")
                             .arg(path, why);
            return false;
        }
    }
    QString reason;
    if (!writeFileAtomically(path, workspaceBytes(workspace), &reason)) {
        if (error)
            *error = QStringLiteral("Cannot save %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

TWorkspaceViews workspaceViews(const TWorkspace &workspace)
{
    const QJsonObject &o = workspace.json;
    TWorkspaceViews v;
    // Everything read is trimmed; absent keys read as empty text or empty lists, since Qt's
    // toString and toArray give those for a missing value.
    for (const QJsonValue &c : o.value(kChannels).toArray()) {
        const QJsonObject ch = c.toObject();
        v.channels.append({ch.value(QStringLiteral("name")).toString().trimmed(),
                           ch.value(QStringLiteral("unit")).toString().trimmed(),
                           ch.value(QStringLiteral("expression")).toString().trimmed()});
    }
    v.filter = o.value(kFilter).toString().trimmed();
    // lanes and sharedAxis are set only when present, so the caller can tell "not given" from an
    // empty list.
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
        // x, y and column are set only when present, so when they are absent the views keep the
        // values they start with.
        if (t.contains(QStringLiteral("x")))
            table.x = t.value(QStringLiteral("x")).toString().trimmed();
        if (t.contains(QStringLiteral("y")))
            table.y = t.value(QStringLiteral("y")).toString().trimmed();
        table.value = t.value(QStringLiteral("value")).toString().trimmed();
        table.stat = cellStatFromName(t.value(QStringLiteral("statistic")).toString()).value_or(TCellStat::Mean);
        table.xEdges = edgesOf(t.value(QStringLiteral("xEdges")));
        table.yEdges = edgesOf(t.value(QStringLiteral("yEdges")));
        // A table without minCount takes 3.
        table.minCount = t.value(QStringLiteral("minCount")).toInt(3);
        table.filter = t.value(QStringLiteral("filter")).toString().trimmed();
        v.tables.append(table);
    }
    for (const QJsonValue &e : o.value(kHistograms).toArray()) {
        const QJsonObject h = e.toObject();
        TWorkspaceHistogram histogram;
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
    v.timeAxis = o.value(kTimeAxis).toString();
    // The car is read through parseCarJson the way Checker reads it, and only its car is kept.
    if (o.contains(kCar))
        v.car = parseCarJson(QJsonDocument(QJsonObject{{kCar, o.value(kCar)}}).toJson()).car;
    return v;
}

void setWorkspaceAlias(TWorkspace &workspace, const QString &name, const QString &meaning)
{
    QJsonObject aliases = workspace.json.value(kAliases).toObject();
    // Adding an alias keeps the others; the same name gets its new meaning.
    aliases.insert(name, meaning);
    workspace.json.insert(kAliases, aliases);
}

void setWorkspaceLanes(TWorkspace &workspace, const QStringList &lanes, bool sharedAxis)
{
    workspace.json.insert(kLanes, QJsonArray::fromStringList(lanes));
    workspace.json.insert(kSharedAxis, sharedAxis);
}

void setWorkspaceTimeAxis(TWorkspace &workspace, const QString &timeAxis)
{
    workspace.json.insert(kTimeAxis, timeAxis);
}

void setWorkspaceChannels(TWorkspace &workspace, const QList<TChannelDef> &channels)
{
    QJsonArray list;
    for (const TChannelDef &c : channels)
        list.append(QJsonObject{{QStringLiteral("name"), c.name},
                                {QStringLiteral("unit"), c.unit},
                                {QStringLiteral("expression"), c.expression}});
    // An empty channel list is written only when the file already had the key: a workspace that
    // never had channels stays without them, one that had some gets an empty list.
    setOrOmit(workspace.json, kChannels, list, channels.isEmpty() && !workspace.json.contains(kChannels));
}

void setWorkspaceFilter(TWorkspace &workspace, const QString &filter)
{
    // As with channels, an empty filter clears one already there but adds no key to a file without
    // it.
    setOrOmit(workspace.json, kFilter, filter, filter.isEmpty() && !workspace.json.contains(kFilter));
}

void setWorkspaceFirstScatter(TWorkspace &workspace, const TWorkspaceScatter &s)
{
    setFirst(workspace, kScatters,
             QJsonObject{{QStringLiteral("x"), s.x},
                         {QStringLiteral("y"), s.y},
                         {QStringLiteral("z"), s.z},
                         {QStringLiteral("filter"), s.filter}},
             {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("filter")});
}

void setWorkspaceFirstTable(TWorkspace &workspace, const TWorkspaceTable &t)
{
    // minCount is always written, the edge lists only when given; setFirst then drops any old
    // edges that are not given again.
    QJsonObject o{{QStringLiteral("x"), t.x},
                  {QStringLiteral("y"), t.y},
                  {QStringLiteral("value"), t.value},
                  {QStringLiteral("statistic"), cellStatName(t.stat)},
                  {QStringLiteral("minCount"), t.minCount},
                  {QStringLiteral("filter"), t.filter}};
    if (t.xEdges)
        o.insert(QStringLiteral("xEdges"), edgesJson(*t.xEdges));
    if (t.yEdges)
        o.insert(QStringLiteral("yEdges"), edgesJson(*t.yEdges));
    setFirst(workspace, kTables, o,
             {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("value"), QStringLiteral("statistic"),
              QStringLiteral("minCount"), QStringLiteral("filter"), QStringLiteral("xEdges"), QStringLiteral("yEdges")});
}

void setWorkspaceFirstHistogram(TWorkspace &workspace, const TWorkspaceHistogram &h)
{
    QJsonObject o{{QStringLiteral("column"), h.column}, {QStringLiteral("filter"), h.filter}};
    if (h.edges)
        o.insert(QStringLiteral("edges"), edgesJson(*h.edges));
    setFirst(workspace, kHistograms, o, {QStringLiteral("column"), QStringLiteral("filter"), QStringLiteral("edges")});
}

void setWorkspacePulls(TWorkspace &workspace, const TWorkspacePulls &pulls)
{
    // Other keys of the pulls object are kept; only value and pedal are replaced.
    QJsonObject o = workspace.json.value(kPulls).toObject();
    o.insert(QStringLiteral("value"), pulls.value);
    o.insert(QStringLiteral("pedal"), pulls.pedal);
    workspace.json.insert(kPulls, o);
}

void setWorkspaceCar(TWorkspace &workspace, const TCar &car)
{
    QJsonObject o = workspace.json.value(kCar).toObject();
    // The car goes out through carJson and is read back, so its keys are the ones carJson writes;
    // they are laid over the car object already there, which keeps any other keys.
    const QJsonObject kept = QJsonDocument::fromJson(carJson(car)).object().value(kCar).toObject();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        o.insert(it.key(), it.value());
    workspace.json.insert(kCar, o);
}

QString joinFilters(const QString &workspaceFilter, const QString &ownFilter)
{
    const QString a = workspaceFilter.trimmed(), b = ownFilter.trimmed();
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    // Both sides are bracketed so that an || in either cannot bind across them: "a || b" with "c"
    // gives (a || b) && (c).
    return QStringLiteral("(%1) && (%2)").arg(a, b);
}

QString renameIdentifiers(const QString &expression, const QMap<QString, QString> &renames)
{
    // Words are runs of identifier characters; every other character is copied as it is.
    if (renames.isEmpty())
        return expression;
    QString out;
    qsizetype i = 0;
    while (i < expression.size()) {
        if (!isIdentifierChar(expression[i])) {
            out += expression[i++];
            continue;
        }
        const qsizetype start = i;
        while (i < expression.size() && isIdentifierChar(expression[i]))
            ++i;
        QString token = expression.mid(start, i - start);
        // A word that starts with a digit or follows a dot is part of a number: in 1e5 and 2.5e3,
        // neither e5 nor 5e3 is renamed.
        const bool number = token[0].isDigit() || (start > 0 && expression[start - 1] == QLatin1Char('.'));
        // A function's name is followed by its bracket; a number may hold letters (1e5).
        qsizetype next = i;
        while (next < expression.size() && expression[next].isSpace())
            ++next;
        // A word followed, after any spaces, by an opening bracket is a function name and is kept.
        const bool function = next < expression.size() && expression[next] == QLatin1Char('(');
        if (!number && !function) {
            // A rename of the whole word comes first; a rate takes its column's alias, so with
            // Speed → GPS_Speed, d_Speed becomes d_GPS_Speed.
            if (renames.contains(token))
                token = renames.value(token);
            else if (token.startsWith(QLatin1String("d_")) && renames.contains(token.mid(2)))
                token = QStringLiteral("d_") + renames.value(token.mid(2));
        }
        out += token;
    }
    return out;
}

QMap<QString, QString> workspaceAliasesOn(const TWorkspace &workspace, const TDrive &drive)
{
    return meet(workspace, drive).aliases;
}

QStringList missingWorkspaceNames(const TWorkspace &workspace, const TDrive &drive)
{
    Meeting m = meet(workspace, drive);
    QStringList missing;
    TDrive &probe = m.probe;
    // Expressions are checked after renaming by the aliases that hold, so a name an alias covers
    // is not listed.
    const auto expression = [&](const QString &e) { collectUnknown(probe, renameIdentifiers(e, m.aliases), missing); };
    const auto column = [&](const QString &name) {
        if (!name.isEmpty() && !hasColumn(probe, resolvedName(m, name)) && !missing.contains(name))
            missing << name;
    };
    // A column, or else an expression over the columns.
    const auto columnOrExpression = [&](const QString &text) {
        if (!text.isEmpty() && !hasColumn(probe, resolvedName(m, text)))
            expression(text);
    };
    // Each channel is added only after its own expression is checked, so a channel may use earlier
    // channels, while one that uses a later channel lists it as missing.
    for (const TChannelDef &c : std::as_const(m.views.channels)) {
        expression(c.expression);
        addNameOnly(probe, columnIdentifier(c.name));
    }
    expression(m.views.filter);
    for (const QString &lane : m.views.lanes.value_or(QStringList()))
        column(lane);
    for (const TWorkspaceScatter &s : std::as_const(m.views.scatters)) {
        // An axis that names a column, directly or through an alias, needs nothing more; otherwise
        // it is checked as an expression.
        for (const QString &axis : {s.x, s.y, s.z})
            columnOrExpression(axis);
        expression(s.filter);
    }
    for (const TWorkspaceTable &t : std::as_const(m.views.tables)) {
        // Table axes and value must be columns, not expressions; missing ones are listed as the
        // workspace wrote them.
        for (const QString &name : {t.x, t.y, t.value})
            column(name);
        expression(t.filter);
    }
    for (const TWorkspaceHistogram &h : std::as_const(m.views.histograms)) {
        column(h.column);
        expression(h.filter);
    }
    if (m.views.pulls) {
        columnOrExpression(m.views.pulls->value);
        expression(m.views.pulls->pedal);
    }
    return missing;
}

TWorkspaceApplied resolveWorkspace(const TWorkspace &workspace, const TDrive &drive)
{
    const Meeting m = meet(workspace, drive);
    const auto expression = [&m](const QString &e) { return renameIdentifiers(e, m.aliases); };
    const auto name = [&m](const QString &n) { return resolvedName(m, n); };
    const auto columnOrExpression = [&](const QString &text) {
        // An alias named whole is replaced by its meaning; any other text is renamed word by word
        // as an expression.
        return m.aliases.contains(text) ? m.aliases.value(text) : expression(text);
    };
    TWorkspaceApplied a;
    for (TChannelDef c : m.views.channels) {
        c.expression = expression(c.expression);
        a.channels << c;
    }
    a.filter = expression(m.views.filter);
    if (m.views.lanes) {
        QStringList lanes;
        for (const QString &lane : *m.views.lanes)
            lanes << name(lane);
        a.lanes = lanes;
    }
    a.sharedAxis = m.views.sharedAxis;
    // The drive's defaults for what the workspace leaves out.
    const TScatterChoice scatterDefault = defaultScatterChoice(drive);
    // Each view's own filter is joined to the workspace's filter, so a row must pass both.
    for (const TWorkspaceScatter &s : m.views.scatters)
        a.scatters.append({s.x.isEmpty() ? scatterDefault.x : columnOrExpression(s.x),
                           s.y.isEmpty() ? scatterDefault.y : columnOrExpression(s.y),
                           s.z.isEmpty() ? scatterDefault.z : columnOrExpression(s.z),
                           joinFilters(a.filter, expression(s.filter))});
    for (TWorkspaceTable t : m.views.tables) {
        t.x = name(t.x);
        t.y = name(t.y);
        // An empty x or y goes through name unchanged, while an empty value takes the default
        // scatter's z.
        t.value = t.value.isEmpty() ? scatterDefault.z : name(t.value);
        t.filter = joinFilters(a.filter, expression(t.filter));
        a.tables.append(t);
    }
    for (TWorkspaceHistogram h : m.views.histograms) {
        h.column = name(h.column);
        h.filter = joinFilters(a.filter, expression(h.filter));
        a.histograms.append(h);
    }
    if (m.views.pulls) {
        // A drive whose time unit is "sample" takes the log pedal condition when none is given;
        // any other drive takes TPullSettings' pedal.
        const bool log = drive.timeUnit == QLatin1String("sample");
        TWorkspacePulls p;
        p.value = m.views.pulls->value.isEmpty() ? QStringLiteral("Ignition_Time") : columnOrExpression(m.views.pulls->value);
        const QString pedal = m.views.pulls->pedal.isEmpty() ? (log ? kLogPedalCondition : TPullSettings().pedal)
                                                             : expression(m.views.pulls->pedal);
        // A pull is a stretch in which the pedal is down and every row passes the filter.
        p.pedal = joinFilters(pedal, a.filter);
        a.pulls = p;
    }
    a.timeAxis = m.views.timeAxis;
    if (m.views.car) {
        a.car = m.views.car;
        // The car's speed may be a column or an expression, and it is renamed like a scatter axis.
        a.car->speed = columnOrExpression(a.car->speed);
    }
    return a;
}

bool addWorkspaceChannels(TDrive &drive, const TWorkspaceApplied &applied, const QList<TChannelDef> &more, QString *error)
{
    // Computed columns are removed first, so a drive that already has channels takes the applied
    // ones afresh.
    drive.columns.erase(
        std::remove_if(drive.columns.begin(), drive.columns.end(), [](const TDriveColumn &c) { return c.computed; }),
        drive.columns.end());
    TExprFault fault;
    QString which;
    // The first workspace channel that fails stops the call and is named, with its fault, in the
    // error.
    if (!addChannels(drive, applied.channels, &fault, &which)) {
        if (error)
            *error = QStringLiteral("channel %1: %2").arg(which, fault.text());
        return false;
    }
    for (const TChannelDef &c : more) {
        // Extra channels are added only where the drive has no column of that identifier.
        if (drive.find(columnIdentifier(c.name)) < 0)
            addChannels(drive, {c}); // one this drive cannot compute costs only itself
    }
    return true;
}

std::vector<double> tableDefaultEdges(const TDrive &drive, int column)
{
    const TDriveColumn &c = drive.columns[size_t(column)];
    // RPM and Load get fixed default edges, matched by identifier regardless of case.
    if (c.identifier.compare(QLatin1String("RPM"), Qt::CaseInsensitive) == 0)
        return defaultRpmEdges();
    if (c.identifier.compare(QLatin1String("Load"), Qt::CaseInsensitive) == 0)
        return defaultLoadEdges();
    // Ten equal cells over the column's finite values (one cell when they are all one
    // value, or 0 to 1 when none is there).
    double lo = INFINITY, hi = -INFINITY;
    for (qsizetype r = 0; r < c.size(); ++r) {
        const double v = c.value(r);
        if (std::isfinite(v)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    return evenEdgesOver(lo, hi, 10);
}

std::optional<TCellTable> workspaceTable(const TDrive &drive, const TWorkspaceTable &view, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    TCellChoice choice;
    const std::pair<const QString *, int *> columns[] = {
        {&view.x, &choice.x}, {&view.y, &choice.y}, {&view.value, &choice.value}};
    // x, y and value are each looked up by the name as given; the first one missing is reported.
    for (const auto &[name, index] : columns) {
        *index = drive.find(*name);
        if (*index < 0)
            return fail(QStringLiteral("%1 has no column %2").arg(drive.source, *name));
    }
    choice.stat = view.stat;
    choice.minCount = view.minCount;
    // value_or evaluates its argument even when edges are given, so tableDefaultEdges runs every
    // time.
    choice.xEdges = view.xEdges.value_or(tableDefaultEdges(drive, choice.x));
    choice.yEdges = view.yEdges.value_or(tableDefaultEdges(drive, choice.y));
    // The count is checked here too, since the checker only looks at tables with both edge lists
    // given.
    if (!cellCountFits(choice.xEdges.size(), choice.yEdges.size()))
        return fail(QStringLiteral("the edges make more than %1 cells").arg(kMaxCells));
    std::vector<quint8> keep;
    TExprFault fault;
    if (!filterRows(drive, view.filter, keep, &fault))
        return fail(QStringLiteral("filter \"%1\": %2").arg(view.filter, fault.text()));
    return buildCellTable(drive, choice, &keep);
}

std::optional<THistogram> workspaceHistogram(const TDrive &drive, const TWorkspaceHistogram &view, QString *error)
{
    const int column = drive.find(view.column);
    if (column < 0) {
        if (error)
            *error = QStringLiteral("%1 has no column %2").arg(drive.source, view.column);
        return std::nullopt;
    }
    std::vector<quint8> keep;
    TExprFault fault;
    if (!filterRows(drive, view.filter, keep, &fault)) {
        if (error)
            *error = QStringLiteral("filter \"%1\": %2").arg(view.filter, fault.text());
        return std::nullopt;
    }
    // The histogram spans the whole recording, through a default TStretch, and only the filter
    // narrows it; null goes to buildHistogram when the view has no edges.
    const TRowSet rows = selectRows(drive, rowTimes(drive), TStretch{}, &keep);
    return buildHistogram(drive, column, rows, view.edges ? &*view.edges : nullptr);
}
