/*
 * Builds, changes and saves a workspace kept as a JSON object, written out as indented JSON bytes.
 * Each setter writes only the keys it owns and leaves every other key from the file as it was
 * read. List views change only their first entry, through setFirst. The channels and filter keys
 * stay out of the file while they are empty and were never there. Saving will not replace anything
 * at the path that loadWorkspace cannot read, and otherwise writes through writeFileAtomically.
 */
#include "workspace.h"
#include "workspacekeys.h"

#include "filesave.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

// Writing into a workspace: a new one, its bytes, saving it without losing what is there,
// and the views the program changes set into the JSON object it was read as.

using namespace workspacekeys;

namespace {

// Bin edges become a JSON array of numbers in the same order; an empty vector gives an empty
// array.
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
    QJsonArray list = w.json.value(key).toArray();
    // A first element that is not an object reads as an empty object, so the entry alone replaces
    // it.
    QJsonObject first = list.isEmpty() ? QJsonObject() : list.first().toObject();
    // Known keys are removed before the entry's keys go in, so a known key the entry lacks (an
    // unset "xEdges") disappears, while unknown keys of the stored first entry stay.
    for (const QString &k : known)
        first.remove(k);
    for (auto it = entry.begin(); it != entry.end(); ++it)
        first.insert(it.key(), it.value());
    // An absent or empty list gets the entry as its only element; elements after the first are
    // never touched.
    if (list.isEmpty())
        list.append(first);
    else
        list[0] = first;
    // value() hands back a copy, so the changed list has to be inserted again to take effect.
    w.json.insert(key, list);
}

} // namespace

TWorkspace emptyWorkspace()
{
    TWorkspace w;
    // Only the format and version keys are set; the setters add every view.
    w.json.insert(kFormat, QLatin1String(kWorkspaceFormat));
    w.json.insert(kVersion, kWorkspaceVersion);
    return w;
}

QByteArray workspaceBytes(const TWorkspace &workspace)
{
    return QJsonDocument(workspace.json).toJson(QJsonDocument::Indented);
}

bool saveWorkspace(const QString &path, const TWorkspace &workspace, QString *error)
{
    const QFileInfo info(path);
    // exists() follows a symlink and reports false for a dangling one, so the isSymLink test keeps
    // such a link from being replaced without the load check.
    if (info.exists() || info.isSymLink()) {
        // What is there and is no workspace this program reads would be lost without a word.
        QString why;
        // The loaded workspace is discarded; the only question is whether the file at the path
        // reads as a workspace.
        if (!loadWorkspace(path, &why)) {
            if (error)
                *error =
                    QCoreApplication::translate("TWorkspace",
                                                "Kan ikke gemme %1: det, der ligger der, er intet arbejdsområde, som "
                                                "dette program kan læse (%2); det bliver ikke rørt")
                        .arg(path, why);
            return false;
        }
    }
    QString reason;
    // The writer's reason is put into the translated message, and false is returned without
    // touching the file.
    if (!writeFileAtomically(path, workspaceBytes(workspace), &reason)) {
        if (error)
            *error = QCoreApplication::translate("TWorkspace", "Kan ikke gemme %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

void setWorkspaceAlias(TWorkspace &workspace, const QString &name, const QString &meaning)
{
    QJsonObject aliases = workspace.json.value(kAliases).toObject();
    // A name that is already there gets the new meaning; other aliases are kept.
    aliases.insert(name, meaning);
    workspace.json.insert(kAliases, aliases);
}

void setWorkspaceLanes(TWorkspace &workspace, const QStringList &lanes, bool sharedAxis)
{
    // The lane list is replaced whole, not merged.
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
    // Example: with no channels and no "channels" key, the key stays out. With no channels but the
    // key present, [] is written, so clearing the list is saved.
    setOrOmit(workspace.json, kChannels, list, channels.isEmpty() && !workspace.json.contains(kChannels));
}

void setWorkspaceFilter(TWorkspace &workspace, const QString &filter)
{
    // Same rule as channels: an empty filter is stored as "" only when the key already existed.
    setOrOmit(workspace.json, kFilter, filter, filter.isEmpty() && !workspace.json.contains(kFilter));
}

void setWorkspaceFirstScatter(TWorkspace &workspace, const TWorkspaceScatter &s)
{
    // All four keys are always written, empty strings included.
    setFirst(workspace, kScatters,
             QJsonObject{{QStringLiteral("x"), s.x},
                         {QStringLiteral("y"), s.y},
                         {QStringLiteral("z"), s.z},
                         {QStringLiteral("filter"), s.filter}},
             {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("filter")});
}

void setWorkspaceFirstTable(TWorkspace &workspace, const TWorkspaceTable &t)
{
    QJsonObject o{{QStringLiteral("x"), t.x},
                  {QStringLiteral("y"), t.y},
                  {QStringLiteral("value"), t.value},
                  {QStringLiteral("statistic"), cellStatName(t.stat)},
                  {QStringLiteral("minCount"), t.minCount},
                  {QStringLiteral("filter"), t.filter}};
    // The edges are written only when set; because setFirst drops known keys, an unset value
    // removes the edges saved before.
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
    // Keys of the pulls object other than value and pedal are kept.
    QJsonObject o = workspace.json.value(kPulls).toObject();
    o.insert(QStringLiteral("value"), pulls.value);
    o.insert(QStringLiteral("pedal"), pulls.pedal);
    workspace.json.insert(kPulls, o);
}

void setWorkspaceCar(TWorkspace &workspace, const TCar &car)
{
    QJsonObject o = workspace.json.value(kCar).toObject();
    // Only the keys under kCar in carJson's document are merged in; car keys in the workspace that
    // carJson does not produce remain. Text that fails to parse changes nothing.
    const QJsonObject kept = QJsonDocument::fromJson(carJson(car)).object().value(kCar).toObject();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        o.insert(it.key(), it.value());
    workspace.json.insert(kCar, o);
}
