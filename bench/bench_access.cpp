// What a password attempt costs, and what that makes of a brute-force search.
//
// An attempt is checkPassword with a wrong password: one Argon2id derivation with the sealed
// table's salt and cost, then a try of the key on every row; a guesser pays the same for
// each guess. The time per attempt is taken as processor time (the derivation runs on one
// core), with the wall-clock time beside it.
//
// A password's search space is estimated as a guesser who knows its shape would search
// it: every string of its length or shorter over the characters of its kinds (10 for digits
// only, 26 for one case of letters or for a capitalised word, 52 for letters of both cases,
// 36 or 62 with digits). The weakest password is the one with the smallest space; it is
// found, on average, after half of it.

#include "passwords.h"
#include "passwordtable.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct Shape {
    const char *name;
    int alphabet;
};

Shape shapeOf(const QByteArray &password)
{
    bool digit = false, lower = false, upper = false, other = false;
    for (char c : password) {
        digit |= c >= '0' && c <= '9';
        lower |= c >= 'a' && c <= 'z';
        upper |= c >= 'A' && c <= 'Z';
        other |= !std::isalnum(static_cast<unsigned char>(c));
    }
    if (other)
        return {"any printable characters", 95};
    const bool capitalised = upper && std::isupper(static_cast<unsigned char>(password[0]))
        && std::none_of(password.begin() + 1, password.end(),
                        [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
    if (digit && !lower && !upper)
        return {"digits", 10};
    if (!digit && (lower != upper || capitalised))
        return {capitalised ? "capitalised word" : "letters of one case", 26};
    if (!digit)
        return {"letters of both cases", 52};
    if (lower != upper || capitalised)
        return {capitalised ? "capitalised word and digits" : "letters of one case and digits", 36};
    return {"letters of both cases and digits", 62};
}

double searchSpace(const QByteArray &password)
{
    const double alphabet = shapeOf(password).alphabet;
    double space = 0;
    for (qsizetype length = 1; length <= password.size(); ++length)
        space += std::pow(alphabet, double(length));
    return space;
}

QByteArray duration(double seconds)
{
    const struct {
        double size;
        const char *unit;
    } units[] = {{365.25 * 86400, "years"}, {86400, "days"}, {3600, "h"}, {60, "min"}, {1, "s"}};
    for (const auto &u : units) {
        if (seconds >= u.size) {
            const double value = seconds / u.size;
            return QByteArray::number(value, value < 1e4 ? 'f' : 'e', 1) + " " + u.unit;
        }
    }
    return QByteArray::number(seconds * 1000, 'f', 0) + " ms";
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    QFile file(QStringLiteral(VINDRA_PASSWORD_TABLE));
    QString error;
    const auto table = file.open(QIODevice::ReadOnly) ? parsePasswordTable(file.readAll(), error) : std::nullopt;
    if (!table) {
        std::fprintf(stderr, "cannot read the password table %s %s\n", VINDRA_PASSWORD_TABLE, qPrintable(error));
        return 1;
    }

    std::printf("Argon2id: %llu passes over %zu MiB, one salt for %zu sealed rows\n", kSealParams.opsLimit,
                kSealParams.memLimit >> 20, kSealedRowCount);
    constexpr int kAttempts = 30;
    std::vector<double> cpu, wall;
    int matched = 0;
    for (int i = 0; i < kAttempts; ++i) {
        const QString wrong = QStringLiteral("guess%1").arg(i);
        const std::clock_t c0 = std::clock();
        QElapsedTimer timer;
        timer.start();
        matched += checkPassword(wrong).has_value();
        wall.push_back(double(timer.nsecsElapsed()) / 1e9);
        cpu.push_back(double(std::clock() - c0) / CLOCKS_PER_SEC);
    }
    if (matched) {
        std::fprintf(stderr, "a wrong password matched a row\n");
        return 1;
    }
    const double perAttempt = median(cpu);
    std::printf("cost per attempt (median of %d): %.1f ms processor time, %.1f ms wall clock (min %.1f, max %.1f)\n",
                kAttempts, perAttempt * 1000, median(wall) * 1000, *std::min_element(wall.begin(), wall.end()) * 1000,
                *std::max_element(wall.begin(), wall.end()) * 1000);

    std::printf("\nbrute force on one core, at %.1f ms a guess:\n", perAttempt * 1000);
    std::printf("  row  shape                               length  space         whole space   on average\n");
    int weakest = 0;
    for (int i = 0; i < table->rows.size(); ++i) {
        const QByteArray &password = table->rows[i].password;
        const double space = searchSpace(password);
        if (space < searchSpace(table->rows[weakest].password))
            weakest = i;
        std::printf("  %3d  %-34s  %6lld  %-12.4g  %-12s  %s\n", i + 1, shapeOf(password).name, qlonglong(password.size()),
                    space, duration(space * perAttempt).constData(), duration(space * perAttempt / 2).constData());
    }
    const double space = searchSpace(table->rows[weakest].password);
    std::printf("\nweakest password: row %d (%s, %lld characters), %.0f candidates: "
                "%s for the whole space on one core, %s on average\n",
                weakest + 1, shapeOf(table->rows[weakest].password).name, qlonglong(table->rows[weakest].password.size()),
                space, duration(space * perAttempt).constData(), duration(space * perAttempt / 2).constData());
    std::printf("(a guesser with more cores divides these times by their number; each guess needs %zu MiB)\n",
                kSealParams.memLimit >> 20);
    return 0;
}
