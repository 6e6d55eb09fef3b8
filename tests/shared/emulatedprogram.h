#pragma once

// The program as main() makes it, wired to the box emulator: the configuration record with
// its defaults and the port COM3, the emulator started with the given options as the only
// port COM3 lists, the file dialogs answered from a script, and the tests' access code (or
// the one given; an empty one makes the program ask for the password) set on the link.
//
// Used by the tests and benchmarks that drive the whole program; they add what only they
// look at. The emulator's options are passed as they are: the tests add --no-pace so that
// the emulator answers at once, the benchmarks leave it out to keep the real line rate.

#include "boxsimprocess.h"
#include "scripteddialogs.h"
#include "testbox.h"

#include "config.h"
#include "program.h"

struct EmulatedProgram {
    TCnfVars cfg = testConfig();
    BoxSimProcess sim;
    ScriptedDialogs dialogs;
    TProgram program;

    explicit EmulatedProgram(const QStringList &emulatorOptions, const QByteArray &accessCode = kTestAccessCode)
        : sim(emulatorOptions)
        , program(cfg, wiring(sim, dialogs))
    {
        program.Com.AccessCode = accessCode;
    }

    EmulatedProgram(const EmulatedProgram &) = delete;
    EmulatedProgram &operator=(const EmulatedProgram &) = delete;

    // The defaults with the port the tests' box sits on.
    static TCnfVars testConfig()
    {
        TCnfVars cfg;
        setConfigDefaults(cfg);
        cfg.setComPortName(kTestPortName);
        return cfg;
    }

private:
    static TProgram::Options wiring(const BoxSimProcess &sim, ScriptedDialogs &dialogs)
    {
        TProgram::Options o;
        o.ports = QList<TPortEntry>{{"COM3:", sim.path()}};
        o.dialogs = &dialogs;
        return o;
    }
};
