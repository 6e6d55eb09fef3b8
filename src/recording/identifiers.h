#pragma once

#include <QString>

struct TDrive;

// The name an expression uses for a column: its caption (the name without the unit in
// brackets) with each run of characters other than ASCII letters and digits turned into
// one "_", and no "_" at either end: "Water Temp" -> "Water_Temp", "Knock Sensor 1" ->
// "Knock_Sensor_1". A name that would begin with a digit gets a leading "_" so that the
// expression parser accepts it.
QString columnIdentifier(const QString &caption);

// Gives every column of the drive its identifier by the rule above; where two columns
// share a caption, each gets its unit added the same way ("Lambda_Volt", "Lambda_AFR").
// Any clash left after that is settled by a number ("_2").
void assignIdentifiers(TDrive &drive);
