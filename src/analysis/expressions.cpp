#include "expressions.h"

#include "identifiers.h"
#include "textformats.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

// An expression is handed to muparser as it is; only the names it uses are defined, each
// as an array that holds a chunk of rows, and muparser's bulk mode computes the whole chunk
// at once. A row is missing wherever the box did not answer or a value the expression
// uses is missing, whatever the expression makes of a NaN (a comparison with NaN is false,
// which would count a missing value as "no" rather than "unknown").

namespace {

constexpr int kChunk = 8192;
constexpr char kRatePrefix[] = "d_";

// A name the expression uses: a column, or the rate of change of one.
struct Operand {
    int column = -1;
    bool rate = false;
    std::vector<double> chunk; // the values of the current chunk, as muparser reads them
    std::vector<double> rates; // the rate over every row, when `rate`
};

struct Compiled {
    mu::Parser parser;
    std::vector<std::unique_ptr<Operand>> operands;
};

// The column an expression names: its identifier exactly, else in another letter case.
int columnByIdentifier(const TDrive &drive, const QString &name)
{
    for (size_t i = 0; i < drive.columns.size(); ++i) {
        if (drive.columns[i].identifier == name)
            return int(i);
    }
    for (size_t i = 0; i < drive.columns.size(); ++i) {
        if (drive.columns[i].identifier.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// muparser takes a lone "=" as setting a variable, so "Water_Temp = 80" would not compare
// but overwrite, and a filter would keep every row. The position of such an "=", or -1.
int assignmentAt(const QString &e)
{
    for (int i = 0; i < e.size(); ++i) {
        if (e[i] != QLatin1Char('='))
            continue;
        const QChar before = i > 0 ? e[i - 1] : QChar();
        const QChar after = i + 1 < e.size() ? e[i + 1] : QChar();
        if (after == QLatin1Char('=')) {
            ++i; // "=="
            continue;
        }
        if (before == QLatin1Char('<') || before == QLatin1Char('>') || before == QLatin1Char('!'))
            continue;
        return i;
    }
    return -1;
}

// The rate of change per second (or per sample) of a column from the previous answered
// row; missing where either value is missing or no time has passed.
std::vector<double> rateOfChange(const TDrive &drive, const TDriveColumn &column)
{
    const qsizetype n = drive.rowCount();
    std::vector<double> out(size_t(n), kMissing);
    qsizetype previous = -1;
    for (qsizetype r = 0; r < n; ++r) {
        if (!drive.answered.empty() && !drive.answered[size_t(r)])
            continue;
        if (previous >= 0) {
            const double dt = drive.seconds[size_t(r)] - drive.seconds[size_t(previous)];
            const double dv = column.value(r) - column.value(previous);
            if (dt > 0)
                out[size_t(r)] = dv / dt; // NaN when either value is missing
        }
        previous = r;
    }
    return out;
}

// The parser's faults in our words, by its error code: %1 is the token at fault, %2 the
// position. The English translation of each is the parser's own text, which the command
// line has always printed.
const char *const kParserFaults[] = {
    QT_TRANSLATE_NOOP("TExprFault", "Uventet operator \"%1\" ved position %2"),
    QT_TRANSLATE_NOOP("TExprFault", "Ukendt symbol \"%1\" ved position %2."),
    QT_TRANSLATE_NOOP("TExprFault", "Udtrykket slutter for tidligt ved position %2"),
    QT_TRANSLATE_NOOP("TExprFault", "Uventet komma mellem argumenter ved position %2"),
    QT_TRANSLATE_NOOP("TExprFault", "Argumenter uden en funktion (position: %2)"),
    QT_TRANSLATE_NOOP("TExprFault", "Uventet værdi \"%1\" ved position %2"),
    QT_TRANSLATE_NOOP("TExprFault", "Uventet navn \"%1\" ved position %2"),
    QT_TRANSLATE_NOOP("TExprFault", "Uventet parentes \"%1\" ved position %2"),
    QT_TRANSLATE_NOOP("TExprFault", "Uventet tekst ved position %2."),
    QT_TRANSLATE_NOOP("TExprFault", "En tekstfunktion fik et argument, der ikke er en tekst."),
    QT_TRANSLATE_NOOP("TExprFault", "En tekst står, hvor der skal stå et tal."),
    QT_TRANSLATE_NOOP("TExprFault", "En parentes mangler"),
    QT_TRANSLATE_NOOP("TExprFault", "Uventet funktion \"%1\" ved position %2"),
    QT_TRANSLATE_NOOP("TExprFault", "Teksten fra position %2 slutter ikke."),
    QT_TRANSLATE_NOOP("TExprFault", "For mange argumenter til funktionen \"%1\" ved position %2"),
    QT_TRANSLATE_NOOP("TExprFault", "For få argumenter til funktionen \"%1\" ved position %2"),
    QT_TRANSLATE_NOOP("TExprFault", "Operatoren \"%1\" ved position %2 passer ikke til sine værdier."),
    QT_TRANSLATE_NOOP("TExprFault", "En tekst kan kun bruges som argument til en funktion!"),
    QT_TRANSLATE_NOOP("TExprFault", "Ugyldigt navn på en funktion, variabel eller konstant: \"%1\"."),
    QT_TRANSLATE_NOOP("TExprFault", "Ugyldigt navn på en operator: \"%1\"."),
    QT_TRANSLATE_NOOP("TExprFault", "Ugyldigt navn på et fortegn: \"%1\"."),
    QT_TRANSLATE_NOOP("TExprFault", "Ugyldigt navn på en efterstillet operator: \"%1\"."),
    QT_TRANSLATE_NOOP("TExprFault", "Operatoren \"%1\" støder sammen med en indbygget operator."),
    QT_TRANSLATE_NOOP("TExprFault", "Ugyldig henvisning til en funktion."),
    QT_TRANSLATE_NOOP("TExprFault", "Ugyldig henvisning til en variabel."),
    QT_TRANSLATE_NOOP("TExprFault", "Udtrykket er tomt."),
    QT_TRANSLATE_NOOP("TExprFault", "Navnet er allerede brugt"),
    QT_TRANSLATE_NOOP("TExprFault", "Ugyldig rang for en operator (den skal være nul eller mere)."),
    QT_TRANSLATE_NOOP("TExprFault", "Værdien ligger uden for funktionens område"),
    QT_TRANSLATE_NOOP("TExprFault", "Division med nul"),
    QT_TRANSLATE_NOOP("TExprFault", "Fejl i udtrykket."),
    QT_TRANSLATE_NOOP("TExprFault", "Decimaltegnet er det samme som kommaet mellem argumenter."),
    QT_TRANSLATE_NOOP("TExprFault", "Operatoren \"%1\" skal stå efter en slutparentes."),
    QT_TRANSLATE_NOOP("TExprFault", "Betingelsen med \"?\" mangler sin del efter \":\""),
    QT_TRANSLATE_NOOP("TExprFault", "Kolon på et forkert sted ved position %2"),
    QT_TRANSLATE_NOOP("TExprFault", "For få beregninger til at regne alle rækker på én gang."),
    QT_TRANSLATE_NOOP("TExprFault", "Et navn er for langt."),
    QT_TRANSLATE_NOOP("TExprFault", "Udtrykket er for langt."),
    QT_TRANSLATE_NOOP("TExprFault", "Udtrykket indeholder tegn, der ikke kan vises!"),
    QT_TRANSLATE_NOOP("TExprFault", "Intern fejl"),
};
static_assert(std::size(kParserFaults) == size_t(mu::ecCOUNT), "one text for each of the parser's error codes");

// `pattern` with %1 the token and %2 the position, in one pass: a token that holds "%2"
// stays as it is, and a pattern without %1 takes no token in its place.
QString fillIn(const QString &pattern, const QString &token, int position)
{
    QString out;
    out.reserve(pattern.size() + token.size() + 8);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size()
            && (pattern[i + 1] == QLatin1Char('1') || pattern[i + 1] == QLatin1Char('2'))) {
            out += pattern[i + 1] == QLatin1Char('1') ? token : QString::number(position);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// muparser's fault, said in our words; a position past the end (a parenthesis missing at
// the end) is the end.
TExprFault faultOf(const mu::Parser::exception_type &e, const QString &expression)
{
    TExprFault f;
    // muparser counts bytes of UTF-8; the user counts characters.
    const QByteArray utf8 = expression.toUtf8();
    f.position =
        e.GetPos() < 0 ? -1 : int(QString::fromUtf8(utf8.left(std::min<qsizetype>(e.GetPos(), utf8.size()))).size());
    const int code = int(e.GetCode());
    if (code >= 0 && code < int(std::size(kParserFaults))) {
        const QString pattern = QCoreApplication::translate("TExprFault", kParserFaults[code]);
        f.message = fillIn(pattern, QString::fromStdString(e.GetToken()), f.position);
        f.placed = pattern.contains(QLatin1String("%2"));
    } else {
        // A fault the parser has no code for: its own words, said as ours.
        f.message =
            QCoreApplication::translate("TExprFault", "Fejl i udtrykket: %1").arg(QString::fromStdString(e.GetMsg()));
    }
    return f;
}

// Compiles `expression` against the drive: parses it, finds the names it uses and defines
// them. Nothing when it can be evaluated, else the fault.
std::optional<TExprFault> compile(const TDrive &drive, const QString &expression, Compiled &c)
{
    if (const int at = assignmentAt(expression); at >= 0) {
        TExprFault f;
        f.message = QCoreApplication::translate("TExprFault", "\"=\" ville sætte en værdi; sammenlign med \"==\"");
        f.position = at;
        return f;
    }
    QStringList unknown;
    try {
        c.parser.SetExpr(expression.toStdString());
        const mu::varmap_type used = c.parser.GetUsedVar();
        for (const auto &entry : used) {
            const QString name = QString::fromStdString(entry.first);
            auto op = std::make_unique<Operand>();
            op->column = columnByIdentifier(drive, name);
            if (op->column < 0 && name.startsWith(QLatin1String(kRatePrefix))) {
                op->column = columnByIdentifier(drive, name.mid(int(std::strlen(kRatePrefix))));
                op->rate = op->column >= 0;
            }
            if (op->column < 0) {
                unknown << name;
                continue;
            }
            op->chunk.assign(kChunk, 0.0);
            c.parser.DefineVar(entry.first, op->chunk.data());
            c.operands.push_back(std::move(op));
        }
        // Parses it for good: an unknown name is refused here, with its position.
        c.parser.Eval();
        if (c.parser.GetNumResults() != 1) {
            TExprFault f;
            f.message = QCoreApplication::translate("TExprFault", "udtrykket giver %1 værdier adskilt af \",\"; det skal give én")
                            .arg(c.parser.GetNumResults());
            return f;
        }
    } catch (const mu::Parser::exception_type &e) {
        TExprFault f = faultOf(e, expression);
        const QString token = QString::fromStdString(e.GetToken()).trimmed();
        if (unknown.contains(token)) {
            f.name = token;
            f.message = QCoreApplication::translate("TExprFault", "ukendt navn \"%1\"").arg(token);
            f.placed = false;
        }
        return f;
    }
    if (!unknown.isEmpty()) {
        // muparser took it without complaint (it should not): still an unknown name.
        TExprFault f;
        f.name = unknown.first();
        f.message = QCoreApplication::translate("TExprFault", "ukendt navn \"%1\"").arg(f.name);
        f.position = int(expression.indexOf(f.name));
        return f;
    }
    for (auto &op : c.operands) {
        if (op->rate)
            op->rates = rateOfChange(drive, drive.columns[size_t(op->column)]);
    }
    return std::nullopt;
}

// Fills `out` with the compiled expression's value for every row.
bool run(const TDrive &drive, Compiled &c, std::vector<double> &out, TExprFault *fault)
{
    const qsizetype n = drive.rowCount();
    out.resize(size_t(n));
    std::vector<quint8> missing(kChunk);
    try {
        for (qsizetype start = 0; start < n; start += kChunk) {
            const int count = int(std::min<qsizetype>(kChunk, n - start));
            if (drive.answered.empty())
                std::fill_n(missing.begin(), count, 0);
            else
                for (int k = 0; k < count; ++k)
                    missing[size_t(k)] = drive.answered[size_t(start + k)] ? 0 : 1;
            for (auto &op : c.operands) {
                double *to = op->chunk.data();
                const TDriveColumn &col = drive.columns[size_t(op->column)];
                if (op->rate)
                    std::copy_n(op->rates.begin() + start, count, to);
                else if (col.isFloat())
                    std::transform(col.floats.begin() + start, col.floats.begin() + start + count, to, floatAsWritten);
                else
                    std::copy_n(col.doubles.begin() + start, count, to);
                for (int k = 0; k < count; ++k)
                    missing[size_t(k)] |= std::isnan(to[k]) ? 1 : 0;
            }
            double *result = out.data() + start;
            c.parser.Eval(result, count);
            for (int k = 0; k < count; ++k) {
                if (missing[size_t(k)] || !std::isfinite(result[k]))
                    result[k] = kMissing;
            }
        }
    } catch (const mu::Parser::exception_type &e) {
        if (fault)
            *fault = faultOf(e, QString::fromStdString(c.parser.GetExpr()));
        return false;
    }
    return true;
}

} // namespace

QString TExprFault::text() const
{
    if (position < 0 || placed)
        return message;
    return tr("%1 ved position %2").arg(message, QString::number(position));
}

std::optional<TChannelDef> parseChannelText(const QString &text, QString *error)
{
    static const QRegularExpression shape(QStringLiteral("^\\s*([^=\\[\\]]*?)\\s*(?:\\[([^\\]=]*)\\])?\\s*=(.*)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = shape.match(text);
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!m.hasMatch())
        return fail(QStringLiteral("a channel is written as NAME [UNIT] = EXPRESSION"));
    TChannelDef def;
    def.name = m.captured(1).trimmed();
    def.unit = m.captured(2).trimmed();
    def.expression = m.captured(3).trimmed();
    if (def.name.isEmpty())
        return fail(QStringLiteral("the channel has no name (NAME [UNIT] = EXPRESSION)"));
    if (columnIdentifier(def.name) == QLatin1String("_"))
        return fail(QStringLiteral("the channel's name \"%1\" has no letter or digit").arg(def.name));
    if (def.expression.isEmpty())
        return fail(QStringLiteral("the channel \"%1\" has no expression after \"=\"").arg(def.name));
    return def;
}

QString channelText(const TChannelDef &channel)
{
    return nameWithUnit(channel.name, channel.unit) + QStringLiteral(" = ") + channel.expression;
}

std::optional<TExprFault> checkExpression(const TDrive &drive, const QString &expression)
{
    Compiled c;
    return compile(drive, expression, c);
}

bool evaluateExpression(const TDrive &drive, const QString &expression, std::vector<double> &out, TExprFault *fault)
{
    Compiled c;
    if (std::optional<TExprFault> f = compile(drive, expression, c)) {
        if (fault)
            *fault = *f;
        return false;
    }
    return run(drive, c, out, fault);
}

bool addChannels(TDrive &drive, const QList<TChannelDef> &channels, TExprFault *fault, QString *which)
{
    for (const TChannelDef &def : channels) {
        if (which)
            *which = def.name;
        const QString identifier = columnIdentifier(def.name);
        if (columnByIdentifier(drive, identifier) >= 0) {
            if (fault) {
                *fault = {};
                fault->message =
                    QCoreApplication::translate("TExprFault", "navnet \"%1\" bruges allerede af en kolonne").arg(identifier);
            }
            return false;
        }
        TDriveColumn column;
        if (!evaluateExpression(drive, def.expression, column.doubles, fault))
            return false;
        column.name = nameWithUnit(def.name, def.unit);
        column.caption = def.name;
        column.unit = def.unit;
        column.identifier = identifier;
        column.computed = true;
        if (column.doubles.empty())
            column.doubles.shrink_to_fit(); // a drive without rows: still a column of doubles
        drive.columns.push_back(std::move(column));
    }
    if (which)
        which->clear();
    return true;
}

bool filterRows(const TDrive &drive, const QString &condition, std::vector<quint8> &keep, TExprFault *fault)
{
    const qsizetype n = drive.rowCount();
    if (condition.trimmed().isEmpty()) {
        keep.assign(size_t(n), 1);
        return true;
    }
    std::vector<double> values;
    if (!evaluateExpression(drive, condition, values, fault))
        return false;
    keep.resize(size_t(n));
    for (qsizetype r = 0; r < n; ++r) {
        const double v = values[size_t(r)];
        keep[size_t(r)] = (!std::isnan(v) && v != 0) ? 1 : 0;
    }
    return true;
}

void applyChannels(TDrive &drive, const QList<TChannelDef> &channels, QStringList *skipped)
{
    // Computed columns stand after the file's; taking them off leaves the file's columns
    // where they were, so indices into them stay valid.
    drive.columns.erase(
        std::remove_if(drive.columns.begin(), drive.columns.end(), [](const TDriveColumn &c) { return c.computed; }),
        drive.columns.end());
    for (const TChannelDef &channel : channels) {
        TExprFault fault;
        // One at a time, so that a channel this drive cannot compute costs only itself.
        if (!addChannels(drive, {channel}, &fault) && skipped)
            skipped->append(QStringLiteral("%1: %2").arg(channel.name, fault.text()));
    }
}

TDrive driveColumnsOnly(const TDrive &drive)
{
    TDrive d;
    d.source = drive.source;
    d.timeUnit = drive.timeUnit;
    d.columns.reserve(drive.columns.size());
    for (const TDriveColumn &c : drive.columns)
        d.columns.push_back(c.withoutValues());
    return d;
}
