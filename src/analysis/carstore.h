#pragma once

#include "power.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The car the power of a pull is estimated for, kept in the configuration folder as a small
// JSON file, in the shape a workspace keeps it:
//   {"car": {"mass": 1250, "cda": 0.65, "crr": 0.013, "pressure": 1013.25, "speed": "Road_Speed"}}
// A missing file is no car. A file that cannot be read or is damaged is reported and left as
// it is: saving over it is refused.

struct TCarStoreRead {
    std::optional<TCar> car; // none when there is no file, or it is damaged
    QString error;           // empty when read (or when there is no file yet)
    bool damaged = false;    // the file exists but holds no car

    bool ok() const { return error.isEmpty(); }
};

TCarStoreRead loadCar(const QString &path);
// Saves atomically; false, with `error` set, when it cannot, and when the file there is
// damaged (it is left as it is).
bool saveCar(const QString &path, const TCar &car, QString *error = nullptr);

// Sets one of the car's values from its text, as a command line gives it: "mass", "cda",
// "crr", "pressure" (numbers) or "speed" (an expression). False, with `why`, when the text
// is no such value; whether the car as a whole can be used is TCar::problem's to say.
bool setCarValue(TCar &car, const QString &key, const QString &text, QString *why = nullptr);

QByteArray carJson(const TCar &car);
// The car of a JSON document; a missing value takes its default, save the mass, which must
// be there.
TCarStoreRead parseCarJson(const QByteArray &bytes);
