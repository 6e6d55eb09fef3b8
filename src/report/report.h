#pragma once

#include "carstore.h"
#include "celltable.h"
#include "drive.h"
#include "drivestats.h"
#include "histogram.h"
#include "power.h"
#include "pulls.h"
#include "workspace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The drive report: one recording laid out for reading and printing. It holds, in order:
// - the drive: file, date, clock time of the first and last row, duration, rows, and the
//   share of cycles in which the box did not answer;
// - the values tuners watch (RPM, load, water and air temperature, KL87 voltage, lambda,
//   ignition): least, greatest and mean over the drive, and for lambda and ignition also
//   the mean over the rows at full load (the pulls' pedal condition);
// - the events in time order: each knock (a knock sensor's count rising over the last
//   answered row), each crossing of a status limit (a value leaving its band, once), and
//   each marker with its note;
// - the pulls as the Pulls window lists them, with peak power and torque where a car is
//   set, and their overlay (power where a car is set, ignition otherwise);
// - cell tables of RPM x load: ignition mean, lambda mean and knock events per cell;
// - with a workspace, each of its views; with a second drive, both drives' pulls on one
//   picture and the difference of each cell table (the second minus the first).
// A text that comes from a file is kept as it is here; the HTML escapes it. The report's own
// texts are in the windows' language (TReport::tr).

struct TReportOptions {
    std::optional<TCar> car; // the car of the power estimate; a workspace's takes its place
    // The status monitor's limits by column name (the program's columnLimitsByName).
    TColumnLimits limits;
    std::optional<TWorkspace> workspace;
    QString workspaceName; // the workspace's file name, for its heading
    // A time of making written into the report; none keeps the report the same every time.
    std::optional<QDateTime> stamp;
};

struct TReportEvent {
    enum Kind { Knock, Limit, Marker };
    Kind kind = Marker;
    qsizetype row = 0;
    double seconds = 0; // since the recording began
    QString clock;      // "14:03:22.4"; empty without a clock
    double rpm = kMissing, load = kMissing;
    QString text; // "Banken 1 (+2)", "Grænse: Water Temp 105 (over 100)", or the marker's note
    // The note a recording writes by itself for this knock or crossing, as the file has it
    // in every language ("Knock 1", "Grænse: Water Temp"); empty for a marker.
    QString recordedNote;
};

struct TReportValue {
    QString caption; // "Water Temp [Gr C]"
    QString identifier;
    bool present = false;
    double min = kMissing, max = kMissing, mean = kMissing;
    bool fullLoad = false;          // has a mean at full load
    double fullLoadMean = kMissing; // over the rows at full load
};

// A picture, its caption and the numbers under it.
struct TReportPicture {
    QString title;
    QImage image;
    QString note; // a line under it (what is left out, why it is empty)
};

struct TReportTable {
    QString title;
    TReportPicture picture;
    // The numbers: row labels down, column labels across, each cell's text ("" where none).
    QStringList columns, rows;
    std::vector<QStringList> cells;
};

struct TReportPull {
    TPull pull;
    std::optional<TPowerCurve> power; // with a car
};

struct TReportDriveSummary {
    QString file, date, firstClock, lastClock;
    double duration = 0;
    qsizetype rows = 0, unanswered = 0;
};

struct TReportSection {
    QString title;
    QList<TReportPicture> pictures;
    QList<TReportTable> tables;
    QString note;
};

struct TReport {
    QString title;
    QString stamp; // empty unless asked for
    TReportDriveSummary drive;
    std::vector<TReportValue> values;
    QString fullLoadCondition; // the pedal condition; with why it could not be used
    QString fullLoadNote;
    std::vector<TReportEvent> events;
    std::optional<TCar> car;
    std::vector<TReportPull> pulls;
    QString pullsNote;
    TReportPicture pullsPicture;
    QList<TReportTable> cellTables;
    std::optional<TReportSection> workspace;
    std::optional<TReportSection> against;

    // The report's own texts: TReport::tr, in the windows' language.
    Q_DECLARE_TR_FUNCTIONS(TReport)
};

// The events of `drive` in time order (see above).
std::vector<TReportEvent> reportEvents(const TDrive &drive, const TColumnLimits &limits);

// Makes the report of `drive` (its channels and the workspace's added to it), compared with
// `against` when given. Nothing, with `error` set to one line, when the workspace names
// what the drive lacks or one of its views cannot be made (an expression with a fault).
std::optional<TReport> buildReport(TDrive &drive, TDrive *against, const TReportOptions &options, QString *error = nullptr);

// The report as one self-contained HTML file (UTF-8): the pictures inside it as PNG data,
// no script, every text from a file escaped, laid out to print on A4.
QByteArray reportHtml(const TReport &report);

// The report as a PDF of A4 pages whose text can be searched and copied. The same report
// gives the same PDF, but for the creation date and document identifier the writer stamps,
// in every run that called useFixedHashOrder() at its start.
QByteArray reportPdf(const TReport &report);

// Gives Qt's hashes made from now on one order on every run: the PDF writer's font
// subsets go through them, so that without it two runs write the same report's fonts in
// different orders. Called first thing by the programs that write reports.
void useFixedHashOrder();

// The report's A4 pages as pictures, laid out as the PDF lays them out (for a preview):
// `dotsPerInch` gives their size (96: 794 x 1123 pixels).
QList<QImage> reportPages(const TReport &report, int dotsPerInch = 96);
