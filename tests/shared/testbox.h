#pragma once

// The box the tests talk to: the access code it expects and the port name it sits on.

#include <QByteArray>

// The access code that the tests' password, Barquen5, sets: the tests' box expects it. The
// emulator itself has none by default, so that no program of the package holds a real code.
inline const QByteArray kTestAccessCode = QByteArray::fromHex("5AC307E1");

// The port the tests configure, as the configuration record holds it: its colon turned
// into NUL.
inline const QByteArray kTestPortName = QByteArray("COM3\0", 5);
