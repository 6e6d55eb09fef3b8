#include "reporthtml.h"

#include <QBuffer>
#include <algorithm>
#include <cmath>

namespace {

// The width a picture is laid out at: the text width of an A4 page with 15 mm margins, in
// CSS pixels (96 to the inch).
constexpr int kPictureWidth = 680;

QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

QString number(double v, int decimals)
{
    if (!std::isfinite(v))
        return QStringLiteral("\u2013");
    const QString text = QString::number(v, 'f', decimals);
    return text.toDouble() == 0 && text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
}

QString duration(double seconds)
{
    if (!std::isfinite(seconds))
        return QStringLiteral("\u2013");
    const qint64 tenths = qint64(std::llround(seconds * 10));
    const qint64 s = tenths / 10;
    //: A duration: hours, minutes, seconds and tenths, then the seconds; the numbers keep
    //: their form in every language.
    return TReport::tr("%1:%2:%3,%4 (%5 s)")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10)
        .arg(number(seconds, 1));
}

class Writer
{
public:
    explicit Writer(const std::function<QString(const QImage &)> &source)
        : m_source(source)
    {
    }
    QString out;

    void line(const QString &text) { out += text + QLatin1Char('\n'); }
    void heading(int level, const QString &text) { line(QStringLiteral("<h%1>%2</h%1>").arg(level).arg(esc(text))); }
    void paragraph(const QString &text)
    {
        if (!text.isEmpty())
            line(QStringLiteral("<p>%1</p>").arg(esc(text)));
    }
    void picture(const TReportPicture &p)
    {
        if (p.image.isNull())
            return;
        const int height = int(std::lround(double(kPictureWidth) * p.image.height() / p.image.width()));
        line(QStringLiteral("<div class=\"picture\"><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\"></div>")
                 .arg(m_source(p.image))
                 .arg(kPictureWidth)
                 .arg(height)
                 .arg(esc(p.title)));
        if (!p.note.isEmpty())
            line(QStringLiteral("<p class=\"note\">%1</p>").arg(esc(p.note)));
    }
    // A table of texts: a header row, then rows, each led by its label when `labels` is set.
    // A long list is written as tables of kRowsPerTable rows, each with the heading row: a
    // page lays out many short tables far faster than one long one, and every printed page
    // of the list keeps its heading.
    static constexpr size_t kRowsPerTable = 60;
    void table(const QStringList &header, const std::vector<QStringList> &rows, const QString &cls = {},
               const QStringList &labels = {})
    {
        // The long lists (events, pulls) take the page's width, so that their headings need
        // not break, and are drawn without cell borders, every other row shaded: a day's
        // lists hold thousands of rows, and Qt's text engine lays out and prints a table with
        // collapsed borders three times slower than one without.
        const bool list = cls == QLatin1String("events") || cls == QLatin1String("pulls");
        const QString width = list ? QStringLiteral(" width=\"100%\"") : QString();
        size_t r = 0;
        do {
            line(QStringLiteral("<table class=\"%1\"%2>").arg(cls.isEmpty() ? QStringLiteral("plain") : cls, width));
            if (!header.isEmpty()) {
                QString head = QStringLiteral("<thead><tr>");
                for (const QString &h : header)
                    head += QStringLiteral("<th>%1</th>").arg(esc(h));
                line(head + QStringLiteral("</tr></thead>"));
            }
            for (const size_t end = std::min(rows.size(), r + kRowsPerTable); r < end; ++r) {
                QString row = list && r % 2 ? QStringLiteral("<tr class=\"odd\">") : QStringLiteral("<tr>");
                if (!labels.isEmpty())
                    row += QStringLiteral("<th>%1</th>").arg(esc(labels.value(int(r))));
                for (const QString &cell : rows[r])
                    row += QStringLiteral("<td>%1</td>").arg(esc(cell));
                line(row + QStringLiteral("</tr>"));
            }
            line(QStringLiteral("</table>"));
        } while (r < rows.size());
    }
    void cellTable(const TReportTable &t)
    {
        line(QStringLiteral("<div class=\"view\">"));
        heading(3, t.title);
        picture(t.picture);
        table(QStringList{QString()} + t.columns, t.cells, QStringLiteral("cells"), t.rows);
        line(QStringLiteral("</div>"));
    }
    void section(const TReportSection &s)
    {
        heading(2, s.title);
        paragraph(s.note);
        for (const TReportPicture &p : s.pictures) {
            line(QStringLiteral("<div class=\"view\">"));
            heading(3, p.title);
            picture(p);
            line(QStringLiteral("</div>"));
        }
        for (const TReportTable &t : s.tables)
            cellTable(t);
    }

private:
    const std::function<QString(const QImage &)> &m_source;
};

const char kStyle[] = R"(<style>
@page { size: A4; margin: 15mm; }
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 9pt; color: #000; background: #fff; max-width: 180mm; margin: 0 auto; }
h1 { font-size: 16pt; margin: 0 0 6pt 0; }
h2 { font-size: 13pt; margin: 14pt 0 4pt 0; page-break-after: avoid; break-after: avoid; }
h3 { font-size: 10pt; margin: 8pt 0 3pt 0; page-break-after: avoid; break-after: avoid; }
table { margin: 3pt 0 6pt 0; }
table.plain, table.drive, table.values, table.cells { border-collapse: collapse; }
table.plain th, table.plain td, table.drive th, table.drive td, table.values th, table.values td, table.cells th, table.cells td { border: 1px solid #888; }
th, td { padding: 1pt 4pt; }
th { background-color: #eeeeee; text-align: left; font-weight: bold; }
table.events tr.odd td, table.pulls tr.odd td { background-color: #f4f4f4; }
td { text-align: right; }
table.drive td, table.events td.text { text-align: left; }
table.cells th, table.cells td { font-size: 6.5pt; padding: 0 2pt; }
img { max-width: 100%; height: auto; }
.view, .picture { page-break-inside: avoid; break-inside: avoid; }
p.note { font-style: italic; margin: 2pt 0; }
</style>)";

// The head with the title and the style, and the report's own heading and stamp.
void writeHead(Writer &w, const TReport &report)
{
    w.line(QStringLiteral("<!DOCTYPE html>"));
    //: The language code the report's HTML declares (ISO 639-1).
    w.line(QStringLiteral("<html lang=\"%1\">").arg(TReport::tr("da")));
    w.line(QStringLiteral("<head>"));
    w.line(QStringLiteral("<meta charset=\"utf-8\">"));
    w.line(QStringLiteral("<title>%1</title>").arg(esc(report.title)));
    w.line(QString::fromLatin1(kStyle));
    w.line(QStringLiteral("</head>"));
    w.line(QStringLiteral("<body>"));
    w.heading(1, report.title);
    if (!report.stamp.isEmpty())
        w.paragraph(TReport::tr("Lavet %1").arg(report.stamp));
}

void writeDrive(Writer &w, const TReportDriveSummary &d)
{
    w.heading(2, TReport::tr("Kørslen"));
    const double share = d.rows ? 100.0 * double(d.unanswered) / double(d.rows) : 0;
    w.table({},
            {{d.file},
             {d.date.isEmpty() ? QStringLiteral("\u2013") : d.date},
             {d.firstClock},
             {d.lastClock},
             {duration(d.duration)},
             {QString::number(d.rows)},
             {QStringLiteral("%1 (%2 %)").arg(d.unanswered).arg(number(share, 2))}},
            QStringLiteral("drive"),
            {TReport::tr("Fil"), TReport::tr("Dato"), TReport::tr("Første række"), TReport::tr("Sidste række"),
             TReport::tr("Varighed"), TReport::tr("Rækker"), TReport::tr("Ubesvarede cyklusser")});
}

void writeValues(Writer &w, const TReport &report)
{
    w.heading(2, TReport::tr("Værdier"));
    std::vector<QStringList> values;
    for (const TReportValue &v : report.values) {
        const int decimals = v.identifier == QLatin1String("RPM") ? 0 : 2;
        values.push_back({v.caption, number(v.min, decimals), number(v.max, decimals), number(v.mean, decimals),
                          v.fullLoad ? number(v.fullLoadMean, decimals) : QString()});
    }
    w.table({TReport::tr("Værdi"), TReport::tr("Mindst"), TReport::tr("Størst"), TReport::tr("Middel"),
             TReport::tr("Middel ved fuld last")},
            values, QStringLiteral("values"));
    w.paragraph(report.fullLoadNote.isEmpty()
                    ? TReport::tr("Fuld last: rækkerne hvor %1.").arg(report.fullLoadCondition)
                    : TReport::tr("Fuld last \"%1\" kan ikke bruges: %2").arg(report.fullLoadCondition, report.fullLoadNote));
}

void writeEvents(Writer &w, const std::vector<TReportEvent> &events)
{
    w.heading(2, TReport::tr("Hændelser"));
    if (events.empty()) {
        w.paragraph(TReport::tr("Ingen bankning, grænser eller markører."));
        return;
    }
    const QString kinds[] = {TReport::tr("Bankning"), TReport::tr("Grænse"), TReport::tr("Markør")};
    std::vector<QStringList> rows;
    for (const TReportEvent &e : events)
        rows.push_back({e.clock.isEmpty() ? QStringLiteral("\u2013") : e.clock, number(e.seconds, 1), kinds[e.kind],
                        number(e.rpm, 0), number(e.load, 1), e.text});
    w.table(
        {//: The events' column of their clock time.
         TReport::tr("Klokken"),
         //: The events' column of the seconds since the recording began.
         TReport::tr("Sekund"),
         //: The events' column of their kind: knock, limit or marker.
         TReport::tr("Art"), QStringLiteral("RPM"), QStringLiteral("Load"),
         //: The events' column of what happened.
         TReport::tr("Hvad")},
        rows, QStringLiteral("events"));
}

// A pull's row: its start, length and RPM, its knocks, and with a car its peaks (or why not).
QStringList pullRow(const TReportPull &p, bool withCar)
{
    const QString clock = pullClockTime(p.pull);
    QStringList row{clock.isEmpty() ? number(p.pull.startSeconds, 1) : clock, number(p.pull.duration, 1),
                    number(p.pull.rpmFrom, 0), number(p.pull.rpmTo, 0), QString::number(p.pull.knockEvents)};
    if (!withCar)
        return row;
    if (p.power && p.power->ok()) {
        row << TReport::tr("%1 kW (%2 hk) ved %3")
                   .arg(number(p.power->peakKw, 1), number(p.power->peakHk(), 1), number(p.power->peakKwRpm, 0))
            << TReport::tr("%1 Nm ved %2").arg(number(p.power->peakNm, 1), number(p.power->peakNmRpm, 0));
    } else {
        const QString why = p.power ? p.power->problem : QString();
        row << TReport::tr("ingen: %1").arg(why) << QString();
    }
    return row;
}

void writePulls(Writer &w, const TReport &report)
{
    //: The heading of the pulls: the accelerations at full load.
    w.heading(2, TReport::tr("Træk"));
    if (report.car)
        w.paragraph(TReport::tr("Bil: %1 kg, CdA %2 m², Crr %3, %4 hPa, fart %5")
                        .arg(number(report.car->mass, 0), QString::number(report.car->cda, 'g', 6),
                             QString::number(report.car->crr, 'g', 6), QString::number(report.car->pressure, 'g', 6),
                             report.car->speed));
    w.paragraph(report.pullsNote);
    if (!report.pulls.empty()) {
        QStringList header{TReport::tr("Start"), TReport::tr("Varighed [s]"), TReport::tr("RPM fra"),
                           TReport::tr("RPM til"), TReport::tr("Bankning")};
        if (report.car)
            header << TReport::tr("Største effekt") << TReport::tr("Største moment");
        std::vector<QStringList> rows;
        for (const TReportPull &p : report.pulls)
            rows.push_back(pullRow(p, report.car.has_value()));
        w.table(header, rows, QStringLiteral("pulls"));
    }
    w.line(QStringLiteral("<div class=\"view\">"));
    w.picture(report.pullsPicture);
    w.line(QStringLiteral("</div>"));
}

void writeCellTables(Writer &w, const QList<TReportTable> &tables)
{
    w.heading(2, TReport::tr("Celletabeller (RPM \u00d7 load)"));
    for (const TReportTable &t : tables)
        w.cellTable(t);
}

} // namespace

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray reportHtmlWith(const TReport &report, const std::function<QString(const QImage &)> &source)
{
    Writer w(source);
    writeHead(w, report);
    writeDrive(w, report.drive);
    writeValues(w, report);
    writeEvents(w, report.events);
    writePulls(w, report);
    writeCellTables(w, report.cellTables);
    if (report.workspace)
        w.section(*report.workspace);
    if (report.against)
        w.section(*report.against);
    w.line(QStringLiteral("</body>"));
    w.line(QStringLiteral("</html>"));
    return w.out.toUtf8();
}

QByteArray reportHtml(const TReport &report)
{
    return reportHtmlWith(report, [](const QImage &image) {
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngBytes(image).toBase64());
    });
}
