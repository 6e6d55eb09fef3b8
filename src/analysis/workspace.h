#pragma once

#include "carstore.h"
#include "celltable.h"
#include "expressions.h"
#include "histogram.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TDrive;

// A workspace: the views a tuner keeps for a drive (channels, a filter for every view, the
// lanes, scatters, cell tables, histograms, the pulls view, aliases of names and the time
// axis), kept as a `*.vws` file of JSON and applied to any recording or to the comparison's
// logs.
//
// The file is kept as the JSON object it was read as, so that reading a file and saving it
// gives the same content: a key left out stays out (it means the program's default), and a
// key this program does not know (a later one may add some within version 1) is written
// back as it was. Every key but "format" and "version" may be left out. What the program
// changes (an alias added, the lanes shown) is written into that object.

inline constexpr char kWorkspaceFormat[] = "vindra-workspace";
inline constexpr int kWorkspaceVersion = 1;

struct TWorkspace {
    QJsonObject json; // checked: every key this program knows holds what it must
};

// A new workspace: only its format and version.
TWorkspace emptyWorkspace();

// Reads a workspace from its bytes. Nothing, with `error` set to one line that says what is
// wrong and where (a byte and a line of the text), when the bytes are no JSON, no
// workspace, of a newer version, or a key holds what it must not (a statistic that does not
// exist, edges that do not rise, a list where a text belongs).
std::optional<TWorkspace> parseWorkspace(const QByteArray &bytes, QString *error = nullptr);
// The file's bytes: indented JSON in UTF-8 as Qt writes it (keys in its order), so that
// saving what was saved gives the same bytes.
QByteArray workspaceBytes(const TWorkspace &workspace);

// Reads the file at `path` (a regular file only); the error begins with the path.
std::optional<TWorkspace> loadWorkspace(const QString &path, QString *error = nullptr);
// Saves atomically. A file there that is not a workspace this program reads (damaged, of a
// newer version, or something else altogether) is never written over.
bool saveWorkspace(const QString &path, const TWorkspace &workspace, QString *error = nullptr);

// The views of a workspace with the program's defaults for what it leaves out; a name left
// out that depends on the drive (a table's value, a scatter's axes) is empty here.
struct TWorkspaceScatter {
    QString x, y, z, filter;
};
struct TWorkspaceTable {
    QString x = QStringLiteral("RPM"), y = QStringLiteral("Load"), value;
    TCellStat stat = TCellStat::Mean;
    std::optional<std::vector<double>> xEdges, yEdges; // nothing: the defaults of the axis
    int minCount = 3;
    QString filter;
};
struct TWorkspaceHistogram {
    QString column = QStringLiteral("RPM");
    std::optional<std::vector<double>> edges; // nothing: equal bands over the range
    QString filter;
};
struct TWorkspacePulls {
    QString value, pedal; // empty: the default of the drive
};
struct TWorkspaceViews {
    QList<TChannelDef> channels;
    QString filter;
    std::optional<QStringList> lanes; // nothing: the replay's default columns
    std::optional<bool> sharedAxis;   // nothing: as the window has it
    QList<TWorkspaceScatter> scatters;
    QList<TWorkspaceTable> tables;
    QList<TWorkspaceHistogram> histograms;
    std::optional<TWorkspacePulls> pulls;
    QMap<QString, QString> aliases;
    QString timeAxis;        // "clock", "elapsed", or empty: as the window has it
    std::optional<TCar> car; // nothing: the car kept in the configuration
};
TWorkspaceViews workspaceViews(const TWorkspace &workspace);

// What the program changes in a workspace, each written into its object.
void setWorkspaceAlias(TWorkspace &workspace, const QString &name, const QString &meaning);
void setWorkspaceLanes(TWorkspace &workspace, const QStringList &lanes, bool sharedAxis);
void setWorkspaceTimeAxis(TWorkspace &workspace, const QString &timeAxis);
void setWorkspaceChannels(TWorkspace &workspace, const QList<TChannelDef> &channels);
void setWorkspaceFilter(TWorkspace &workspace, const QString &filter);
// Puts the view as the list's first entry (the one the window shows), keeping the keys of
// that entry this program does not know; a list without entries gets it as its first.
void setWorkspaceFirstScatter(TWorkspace &workspace, const TWorkspaceScatter &scatter);
void setWorkspaceFirstTable(TWorkspace &workspace, const TWorkspaceTable &table);
void setWorkspaceFirstHistogram(TWorkspace &workspace, const TWorkspaceHistogram &histogram);
void setWorkspacePulls(TWorkspace &workspace, const TWorkspacePulls &pulls);
// The car of the power estimate, written as car.json keeps it; keys this program does not
// know stay.
void setWorkspaceCar(TWorkspace &workspace, const TCar &car);

// A view's own filter joined to the workspace's: "(A) && (B)", or the one that is not empty.
QString joinFilters(const QString &workspaceFilter, const QString &ownFilter);

// The identifiers in `expression` renamed by `renames` (an identifier's rate, d_<name>, with
// it); numbers, functions' names and the rest of the text stay as they are.
QString renameIdentifiers(const QString &expression, const QMap<QString, QString> &renames);

// The workspace resolved against one drive: every name it uses turned into a name the drive
// has, through the aliases where the drive lacks one, the drive's defaults filled in, and
// the workspace's filter joined to each view's own (the pulls' pedal condition included).
struct TWorkspaceApplied {
    QList<TChannelDef> channels; // to be appended to the drive, in order
    QString filter;
    std::optional<QStringList> lanes;
    std::optional<bool> sharedAxis;
    QList<TWorkspaceScatter> scatters;
    QList<TWorkspaceTable> tables;
    QList<TWorkspaceHistogram> histograms;
    std::optional<TWorkspacePulls> pulls;
    QString timeAxis;
    std::optional<TCar> car; // its speed through the aliases
};

// The names the workspace uses that `drive` lacks, even through its aliases, each once in
// the order of their first use: columns named by the lanes and views, and the names the
// channels', filters' and views' expressions use. The workspace's own channels count as the
// drive's. Empty when the workspace fits the drive.
QStringList missingWorkspaceNames(const TWorkspace &workspace, const TDrive &drive);

// The workspace's aliases that hold on `drive`: those whose name the drive lacks and whose
// meaning it has.
QMap<QString, QString> workspaceAliasesOn(const TWorkspace &workspace, const TDrive &drive);

// Resolves the workspace on `drive` (see TWorkspaceApplied). Names the drive lacks stay as
// they are; missingWorkspaceNames says which.
TWorkspaceApplied resolveWorkspace(const TWorkspace &workspace, const TDrive &drive);

// Appends the resolved channels to the drive (after removing computed columns it had) and,
// after them, those of `more` whose name is not taken. False, with `error` naming the channel
// and its fault, when one of the workspace's cannot be computed.
bool addWorkspaceChannels(TDrive &drive, const TWorkspaceApplied &applied, const QList<TChannelDef> &more = {},
                          QString *error = nullptr);

// The default edges of a cell table's axis on `column` as the command line takes them: RPM 0
// to 8000 by 500, load 0 to 100 by 10, any other column ten equal cells over its range.
std::vector<double> tableDefaultEdges(const TDrive &drive, int column);

// The cell table of a view on the drive (its channels appended). Nothing, with `error` set,
// when a column is not there, the edges make too many cells or the filter has a fault.
std::optional<TCellTable> workspaceTable(const TDrive &drive, const TWorkspaceTable &view, QString *error = nullptr);
// The histogram of a view over the whole drive (its channels appended), as `vindra-cli stats
// --histogram` makes it. Nothing, with `error` set, when the column is not there or the
// filter has a fault.
std::optional<THistogram> workspaceHistogram(const TDrive &drive, const TWorkspaceHistogram &view, QString *error = nullptr);
