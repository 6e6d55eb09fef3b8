#pragma once

#include <QList>
#include <QString>

#include <memory>

struct TDrive;

// What the analysis windows work on: one drive (a replayed recording) or two (the
// comparison's logs, the box's and the reference's), each with the user's channels
// appended as computed columns. The drives are shared, so a window left open keeps the
// data it shows even when the plot window moves on to another recording.
struct TAnalysisSet {
    QString name; // "Box", "Reference", or the recording's file name
    std::shared_ptr<TDrive> drive;
};

struct TAnalysisSource {
    QList<TAnalysisSet> sets;
    bool logs = false; // the comparison's logs: box first, reference second
    QString title;     // for the windows' titles

    bool empty() const { return sets.isEmpty(); }
    // The first set's drive: the columns every window offers.
    const TDrive *first() const { return sets.isEmpty() ? nullptr : sets.first().drive.get(); }
};
