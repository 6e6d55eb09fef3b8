#include "options.h"

#include "content.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace boxsim {

bool Faults::selects(RequestKind kind, unsigned index) const
{
    if (on.empty())
        return true;
    for (const Selector &s : on)
        if (s.kind == kind && (!s.index || *s.index == index))
            return true;
    return false;
}

namespace {

bool hexDigit(char c, uint8_t &v)
{
    if (c >= '0' && c <= '9')
        v = uint8_t(c - '0');
    else if (c >= 'a' && c <= 'f')
        v = uint8_t(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
        v = uint8_t(c - 'A' + 10);
    else
        return false;
    return true;
}

std::string_view stripHexPrefix(std::string_view s)
{
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s.remove_prefix(2);
    return s;
}

bool parseHexBytes(std::string_view s, Bytes &out)
{
    s = stripHexPrefix(s);
    if (s.size() % 2 != 0)
        return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        uint8_t hi, lo;
        if (!hexDigit(s[i], hi) || !hexDigit(s[i + 1], lo))
            return false;
        out.push_back(uint8_t(hi << 4 | lo));
    }
    return true;
}

bool parseHex32(std::string_view s, uint32_t &out)
{
    s = stripHexPrefix(s);
    if (s.empty() || s.size() > 8)
        return false;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

template <typename T> bool parseUnsigned(std::string_view s, T &out)
{
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out, 10);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "3-6,12-14.5": spans of seconds, each from < to.
bool parsePedal(std::string_view s, std::vector<PedalSpan> &out)
{
    out.clear();
    while (!s.empty()) {
        const size_t comma = s.find(',');
        const std::string part(s.substr(0, comma));
        s = comma == std::string_view::npos ? std::string_view() : s.substr(comma + 1);
        const size_t dash = part.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 >= part.size())
            return false;
        char *end = nullptr;
        PedalSpan span;
        span.from = std::strtod(part.c_str(), &end);
        if (end != part.c_str() + dash)
            return false;
        span.to = std::strtod(part.c_str() + dash + 1, &end);
        if (end != part.c_str() + part.size() || !(span.from >= 0) || !(span.to > span.from))
            return false;
        out.push_back(span);
    }
    return !out.empty();
}

bool readFile(const std::string &path, Bytes &out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

bool parseSelector(std::string_view s, Selector &out)
{
    const size_t hash = s.find('#');
    const std::string_view name = s.substr(0, hash);
    bool known = false;
    for (int k = 0; k < kRequestKinds; ++k) {
        if (kindName(RequestKind(k)) == name) {
            out.kind = RequestKind(k);
            known = true;
        }
    }
    if (!known)
        return false;
    out.index.reset();
    if (hash != std::string_view::npos) {
        unsigned index;
        if (!parseUnsigned(s.substr(hash + 1), index))
            return false;
        out.index = index;
    }
    return true;
}

} // namespace

std::string escapedText(std::string_view s)
{
    std::string out;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (u < 0x20 || u == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

const std::vector<OptionName> &optionNames()
{
    static const std::vector<OptionName> names{
        {"-h", false},
        {"--help", false},
        {"--version", false},
        {"--no-pace", false},
        {"--silent", false},
        {"--verbose", false},
        {"--device", true},
        {"--link", true},
        {"--rx-log", true},
        {"--code", true},
        {"--identity", true},
        {"--table-sum", true},
        {"--program-sum", true},
        {"--log", true},
        {"--status", true},
        {"--tables", true},
        {"--latency", true},
        {"--chunk", true},
        {"--gap", true},
        {"--on", true},
        {"--short", true},
        {"--late", true},
        {"--surplus", true},
        {"--hangup-after", true},
        {"--reconnect-after", true},
        {"--pedal", true},
        {"--car", true},
        {"--power-curve", true},
        {"--gear-ratio", true},
    };
    return names;
}

std::optional<Options> parseOptions(int argc, char **argv, std::string &error)
{
    Options o;
    std::string logFile, statusFile, tablesFile;
    std::optional<CarSetup> car;
    std::optional<PowerCurve> curve;
    std::optional<double> gear;
    const std::vector<OptionName> &names = optionNames();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto bad = [&](std::string_view v) {
            error = "bad value for " + std::string(arg) + ": \"" + escapedText(v) + "\"";
            return std::nullopt;
        };
        const auto known = std::find_if(names.begin(), names.end(), [&](const OptionName &n) { return n.name == arg; });
        if (known == names.end()) {
            error = "unknown option \"" + escapedText(arg) + "\"";
            return std::nullopt;
        }
        if (!known->takesValue) {
            if (arg == "--help" || arg == "-h")
                o.help = true;
            else if (arg == "--version")
                o.version = true;
            else if (arg == "--no-pace")
                o.pace = false;
            else if (arg == "--silent")
                o.faults.silent = true;
            else if (arg == "--verbose")
                o.verbose = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        const std::string_view v = argv[++i];
        if (arg == "--device") {
            o.device = v;
        } else if (arg == "--link") {
            o.link = v;
        } else if (arg == "--rx-log") {
            o.rxLog = v;
        } else if (arg == "--code") {
            if (!parseHexBytes(v, o.accessCode))
                return bad(v);
        } else if (arg == "--identity") {
            o.identity = v;
        } else if (arg == "--table-sum") {
            if (!parseHex32(v, o.tableSum))
                return bad(v);
        } else if (arg == "--program-sum") {
            if (!parseHex32(v, o.programSum))
                return bad(v);
        } else if (arg == "--log") {
            logFile = v;
        } else if (arg == "--status") {
            statusFile = v;
        } else if (arg == "--tables") {
            tablesFile = v;
        } else if (arg == "--latency") {
            if (!parseUnsigned(v, o.latencyMs))
                return bad(v);
        } else if (arg == "--chunk") {
            if (!parseUnsigned(v, o.chunk) || o.chunk == 0)
                return bad(v);
        } else if (arg == "--gap") {
            if (!parseUnsigned(v, o.gapMs))
                return bad(v);
        } else if (arg == "--on") {
            Selector s;
            if (!parseSelector(v, s))
                return bad(v);
            o.faults.on.push_back(s);
        } else if (arg == "--short") {
            size_t n;
            if (!parseUnsigned(v, n))
                return bad(v);
            o.faults.shortTo = n;
        } else if (arg == "--late") {
            if (!parseUnsigned(v, o.faults.lateMs))
                return bad(v);
        } else if (arg == "--surplus") {
            if (!parseUnsigned(v, o.faults.surplus))
                return bad(v);
        } else if (arg == "--hangup-after") {
            size_t n;
            if (!parseUnsigned(v, n))
                return bad(v);
            o.faults.hangupAfter = n;
        } else if (arg == "--pedal") {
            std::vector<PedalSpan> spans;
            if (!parsePedal(v, spans))
                return bad(v);
            o.pedal = std::move(spans);
        } else if (arg == "--car") {
            // MASS,CDA,CRR
            double values[3];
            std::string rest(v);
            for (int k = 0; k < 3; ++k) {
                const size_t comma = rest.find(',');
                if ((k < 2) != (comma != std::string::npos))
                    return bad(v);
                const std::string part = rest.substr(0, comma);
                char *end = nullptr;
                values[k] = std::strtod(part.c_str(), &end);
                if (part.empty() || end != part.c_str() + part.size() || !std::isfinite(values[k]) || values[k] < 0)
                    return bad(v);
                rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
            }
            if (!(values[0] > 0))
                return bad(v);
            car = CarSetup{values[0], values[1], values[2], 0, {}};
        } else if (arg == "--power-curve") {
            PowerCurve c;
            if (!parsePowerCurve(v, c))
                return bad(v);
            curve = std::move(c);
        } else if (arg == "--gear-ratio") {
            const std::string text(v);
            char *end = nullptr;
            const double r = std::strtod(text.c_str(), &end);
            if (text.empty() || end != text.c_str() + text.size() || !(r > 0) || !std::isfinite(r))
                return bad(v);
            gear = r;
        } else if (arg == "--reconnect-after") {
            unsigned ms;
            if (!parseUnsigned(v, ms))
                return bad(v);
            o.faults.reconnectAfterMs = ms;
        }
    }

    if (car || curve || gear) {
        if (!car || !curve || !gear) {
            error = "--car, --power-curve and --gear-ratio go together";
            return std::nullopt;
        }
        if (!o.pedal) {
            error = "--car drives during the --pedal spans: give them";
            return std::nullopt;
        }
        if (!statusFile.empty()) {
            error = "--car moves the simulated engine: not with --status";
            return std::nullopt;
        }
        car->rpmPerKmh = *gear;
        car->curve = std::move(*curve);
        o.car = std::move(car);
    }
    if (logFile.empty()) {
        o.log = defaultLog();
    } else if (!readFile(logFile, o.log) || o.log.size() > kMaxLogSize) {
        error = "--log: cannot read \"" + escapedText(logFile) + "\" or it is longer than 8192 bytes";
        return std::nullopt;
    }
    if (!statusFile.empty()) {
        Bytes s;
        if (!readFile(statusFile, s) || s.size() != kStatusSize) {
            error = "--status: cannot read \"" + escapedText(statusFile) + "\" or it is not 114 bytes";
            return std::nullopt;
        }
        o.status = std::move(s);
    }
    if (tablesFile.empty()) {
        o.tables = defaultTables();
    } else if (!readFile(tablesFile, o.tables) || o.tables.size() != kTablesSize) {
        error = "--tables: cannot read \"" + escapedText(tablesFile) + "\" or it is not 6144 bytes";
        return std::nullopt;
    }
    return o;
}

std::string helpText()
{
    char sums[160];
    std::snprintf(sums, sizeof sums,
                  "  --table-sum HEX      table checksum, 32-bit (default %08X)\n"
                  "  --program-sum HEX    program checksum, 32-bit (default %08X)\n",
                  Options().tableSum, Options().programSum);
    return std::string("Usage: vindra-boxsim [options]\n"
                       "Plays the engine control box on a pseudo-terminal (or a given serial device) and\n"
                       "prints the path of the port the program should open, one line, to stdout.\n"
                       "Runs until SIGTERM or SIGINT.\n"
                       "\n"
                       "  -h, --help           show this help and exit\n"
                       "  --version            show the version and exit\n"
                       "\n"
                       "Port:\n"
                       "  --device PATH        use this device instead of a new pseudo-terminal\n"
                       "  --link PATH          keep a symbolic link at PATH to the port (removed at exit)\n"
                       "  --rx-log FILE        append every received byte to FILE as it arrives\n"
                       "  --verbose            report each request and hang-up on stderr\n"
                       "\n"
                       "Box contents:\n"
                       "  --code HEX           access code in front of every request, as hex bytes, the\n"
                       "                       code of the password typed in the program (default:\n"
                       "                       none, requests start with their command)\n"
                       "  --identity TEXT      ReadBoxInfo text, sent with one NUL after it\n"
                       "                       (default \"XRN V2.1 09/04/03\")\n")
        + sums
        + "  --log FILE           logger data, up to 8192 bytes, sent as is (default: a\n"
          "                       generated engine run of 200 records, 6400 bytes, with\n"
          "                       full-load pulls across the RPM range); EraseLog empties it\n"
          "  --status FILE        fixed 114-byte status record (default: a simulated engine\n"
          "                       that moves on with every ReadStatus)\n"
          "  --tables FILE        6144-byte table area for ReadMemoryBlock (default: a\n"
          "                       generated pattern, logging interval word at 0x0E9C = 20);\n"
          "                       addresses past the area read as 0xFF\n"
          "  --pedal SPANS        the simulated engine's wide-open-throttle switch on inside\n"
          "                       these spans of seconds since the first status request and\n"
          "                       off outside them, e.g. 3-6,12-14.5 (default: on when the\n"
          "                       load is above 90 %; not with --status)\n"
          "  --car MASS,CDA,CRR   a car for the simulated engine (kg, m^2, rolling resistance\n"
          "                       coefficient): inside the --pedal spans its road speed, and\n"
          "                       RPM through --gear-ratio, follow the car's physics under\n"
          "                       --power-curve (dry air at 1013.25 hPa and the engine's air\n"
          "                       temperature); outside them it brakes at 3 m/s^2 to the speed\n"
          "                       of the curve's lowest RPM, where it also starts; the\n"
          "                       curve's highest RPM is its limiter. Needs --pedal\n"
          "  --power-curve RPM:KW,...\n"
          "                       the power at the wheels through these points, RPM rising,\n"
          "                       as a smooth curve (a monotone cubic), e.g.\n"
          "                       1500:40,3000:80,4500:110,5500:120,6500:105\n"
          "  --gear-ratio R       the car's gear as engine RPM at 1 km/h, e.g. 45\n"
          "\n"
          "Timing:\n"
          "  --no-pace            write each reply at once (default: 19200 baud, 11 bits a byte)\n"
          "  --latency MS         wait MS before starting every reply (default 0)\n"
          "  --chunk N            send replies in pieces of N bytes ...\n"
          "  --gap MS             ... with MS between the pieces (default 0)\n"
          "\n"
          "Faults (apply to the requests selected by --on):\n"
          "  --on SEL             SEL is info|checksums|log|erase|status|block, optionally\n"
          "                       #K for only the K-th request of that kind (0-based);\n"
          "                       may be repeated; default: every request\n"
          "  --silent             no reply (the request still takes effect)\n"
          "  --short N            send only the first N bytes of the reply\n"
          "  --late MS            start the reply MS later\n"
          "  --surplus N          add N bytes 0xEE after the reply, in the same write\n"
          "  --hangup-after N     once N reply bytes in all have gone out, during a selected\n"
          "                       reply, close the port (once per run)\n"
          "  --reconnect-after MS after a hang-up make a new port after MS, print its path\n"
          "                       and point --link to it\n";
}

} // namespace boxsim
