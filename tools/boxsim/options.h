#pragma once

#include "car.h"
#include "request.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace boxsim {

// Which requests a fault applies to: one kind, optionally only its K-th request (0-based,
// counted per kind from the start of the run).
struct Selector {
    RequestKind kind;
    std::optional<unsigned> index;
};

struct Faults {
    std::vector<Selector> on; // empty: every request
    bool silent = false;
    std::optional<size_t> shortTo;
    unsigned lateMs = 0;
    size_t surplus = 0;
    std::optional<size_t> hangupAfter;
    std::optional<unsigned> reconnectAfterMs;

    bool selects(RequestKind kind, unsigned index) const;
};

// A span of time in which the pedal is held down, in seconds since the first status request.
struct PedalSpan {
    double from = 0, to = 0;
};

struct Options {
    std::string device; // empty: make a pseudo-terminal
    std::string link;
    std::string rxLog;
    Bytes accessCode; // none by default: requests start with their command
    std::string identity = "XRN V2.1 09/04/03";
    uint32_t tableSum = 0x0024F3A6;
    uint32_t programSum = 0x0071C0DE;
    Bytes log;
    std::optional<Bytes> status; // fixed status record; none: the moving engine
    // When set, the wide-open-throttle switch of the moving engine is on inside these spans
    // and off outside them, whatever the engine does.
    std::optional<std::vector<PedalSpan>> pedal;
    // When set (with --pedal), the moving engine's road speed and RPM are those of this car
    // driven by its power curve inside the pedal spans.
    std::optional<CarSetup> car;
    Bytes tables;
    bool pace = true;
    unsigned latencyMs = 0;
    size_t chunk = 0; // 0: no pieces
    unsigned gapMs = 0;
    Faults faults;
    bool verbose = false;
    bool help = false;
    bool version = false;
};

// Every option the parser takes, as typed, and whether a value follows it: the parser's own
// table, which its help and manual page must each list in full.
struct OptionName {
    std::string_view name;
    bool takesValue;
};
const std::vector<OptionName> &optionNames();

// A text from the command line (a value, a path) as the messages on standard error show
// it: control characters as \t, \n, \r or \xNN and the backslash as \\, so that it
// cannot reach a terminal as a control sequence.
std::string escapedText(std::string_view text);

// Parses the command line; on a bad option returns the message in `error`. File options are
// read here, so a missing or badly sized file fails at start-up.
std::optional<Options> parseOptions(int argc, char **argv, std::string &error);
std::string helpText();

} // namespace boxsim
