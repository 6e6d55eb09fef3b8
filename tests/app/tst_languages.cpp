// The program speaks one language at a time. Every window and dialog is opened as a user
// opens it, once in Danish and once in English, and every text it shows is gathered:
// window titles, labels, buttons, group boxes, menus and their items (submenus too),
// tooltips, status tips, "What's this", placeholders, spin box affixes, tabs, combo box
// items, column headers, progress formats, file dialog filters, message and about boxes,
// and what our own views draw (the graph's caption, axis titles, legend and lanes, the cell
// grid's legend and hover texts, the histogram's bands). In Danish each text must be a
// source text of translations/vindra_en*.ts or one of Qt's own Danish texts; in English a
// finished translation of those files or one of Qt's own English texts; in both it may be
// a value (see TTextCheck). Every text that is neither is listed with its window and its
// widget, all of them, not only the first.

#include "../shared/boxsimprocess.h"
#include "../shared/fixtures.h"
#include "../shared/plotprogram.h"
#include "../shared/testbox.h"
#include "../shared/testfiles.h"
#include "cellgrid.h"
#include "celltableform.h"
#include "channelsdialog.h"
#include "config.h"
#include "driveread.h"
#include "expressionedit.h"
#include "graf.h"
#include "histogrambars.h"
#include "histogramform.h"
#include "keycapture.h"
#include "language.h"
#include "languagemenu.h"
#include "passdialog.h"
#include "printpreview.h"
#include "program.h"
#include "pullsform.h"
#include "qtdialogs.h"
#include "recordingwriter.h"
#include "refimage.h"
#include "reportform.h"
#include "statmonitor.h"
#include "vindramain.h"
#include "winplot.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>
#include <QXmlStreamReader>

#include <functional>
#include <map>
#include <memory>

namespace {

// ---------------------------------------------------------------------------------------
// The texts a language allows.

// The texts of a translation file: each message's source, and its translation once done.
struct TTsMessage {
    QString context, source;
    QStringList translations; // one, or one per plural form; empty while unfinished
};

// Reads a Qt Linguist file. Messages that left the sources (vanished, obsolete) are not
// read: a window must not pass on a text the program no longer translates.
QList<TTsMessage> readTs(const QString &path, QString *problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    QList<TTsMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    TTsMessage message;
    bool gone = false, unfinished = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("name"))
                context = xml.readElementText();
            else if (name == QLatin1String("message"))
                message = {context, {}, {}}, gone = unfinished = false;
            else if (name == QLatin1String("source"))
                message.source = xml.readElementText();
            else if (name == QLatin1String("translation")) {
                const QStringView type = xml.attributes().value(QLatin1String("type"));
                gone = type == QLatin1String("vanished") || type == QLatin1String("obsolete");
                unfinished = type == QLatin1String("unfinished");
                // A plural message holds its forms in <numerusform>s; another its text.
                QString text;
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isCharacters())
                        text += xml.text();
                    else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                        message.translations << xml.readElementText();
                    else if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
                        break;
                }
                if (message.translations.isEmpty() && !text.isEmpty())
                    message.translations << text;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            if (unfinished)
                message.translations.clear();
            if (!gone)
                messages << message;
        }
    }
    if (xml.hasError())
        *problem = QStringLiteral("%1: %2 at line %3").arg(path, xml.errorString()).arg(xml.lineNumber());
    return messages;
}

// The placeholders a source text or a translation is filled in at: %1..%99, %L1, %n.
const QRegularExpression kPlaceholder(QStringLiteral("%L?[1-9][0-9]?|%n"));

// A set of allowed texts: those without placeholders as they stand, the others as patterns
// split at their placeholders.
class TCatalog
{
public:
    void add(const QString &text)
    {
        if (text.isEmpty())
            return;
        // A file dialog's filters are one text joined by ";;"; the dialog shows each apart.
        if (text.contains(QLatin1String(";;")))
            for (const QString &filter : text.split(QStringLiteral(";;")))
                add(filter);
        if (!text.contains(kPlaceholder)) {
            m_texts.insert(text);
            return;
        }
        QStringList pieces;
        qsizetype at = 0;
        for (const QRegularExpressionMatch &m : kPlaceholder.globalMatch(text)) {
            pieces << text.mid(at, m.capturedStart() - at);
            at = m.capturedEnd();
        }
        pieces << text.mid(at);
        m_patterns << pieces;
    }
    bool has(const QString &text) const { return m_texts.contains(text); }
    const QList<QStringList> &patterns() const { return m_patterns; }
    bool isEmpty() const { return m_texts.isEmpty() && m_patterns.isEmpty(); }

private:
    QSet<QString> m_texts;
    QList<QStringList> m_patterns; // the literal pieces between the placeholders
};

// Names that are the same in every language: the program's name and the few technical
// words it uses as they are (formats and the lambda sensor). Units and the names of a
// drive's columns come from the recording the test writes, not from this list.
const QStringList kInvariantNames{
    QStringLiteral("Vindra"), QStringLiteral("RPM"), QStringLiteral("CSV"),   QStringLiteral("PDF"),
    QStringLiteral("HTML"),   QStringLiteral("HEX"), QStringLiteral("Bytes"), QStringLiteral("Lambda"),
};

// Whether a text may stand in a window of the language the catalog is of:
// - a text of the catalog, as it stands;
// - a value: what is left after taking away numbers (decimal, hexadecimal, with an
//   exponent), the invariant names and the names in scope (a fixture's column names and
//   units, file names, what the test typed) holds no letter;
// - a pattern of the catalog whose placeholders are filled with acceptable texts;
// - lines that are each acceptable (a label of several texts, one a line).
class TTextCheck
{
public:
    explicit TTextCheck(const TCatalog &catalog)
        : m_catalog(catalog)
    {
        setNames({});
    }

    // The names of the files the windows show now (besides the invariant ones).
    void setNames(const QStringList &names)
    {
        QStringList all = kInvariantNames + names;
        all.removeAll(QString());
        all.removeDuplicates();
        // The longest first, so that "Water Temp [Gr C]" goes before "Water Temp".
        std::sort(all.begin(), all.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        m_names = all;
        m_known.clear();
    }

    bool acceptable(const QString &text) { return accept(text, 0); }

    bool isValue(const QString &text) const
    {
        QString rest = text;
        for (const QString &name : m_names) {
            // A name counts where it stands as a whole, not inside a longer word.
            qsizetype at = 0;
            while ((at = rest.indexOf(name, at)) >= 0) {
                const qsizetype end = at + name.size();
                const bool alone = (at == 0 || !rest[at - 1].isLetter()) && (end == rest.size() || !rest[end].isLetter());
                if (alone)
                    rest.replace(at, name.size(), QLatin1Char(' '));
                else
                    at = end;
            }
        }
        static const QRegularExpression number(QStringLiteral("\\b[0-9A-Fa-f]*[0-9][0-9A-Fa-f]*\\b"));
        rest.remove(number);
        return std::none_of(rest.begin(), rest.end(), [](QChar c) { return c.isLetter(); });
    }

private:
    bool accept(const QString &text, int depth)
    {
        if (depth == 0) {
            const auto known = m_known.constFind(text);
            if (known != m_known.constEnd())
                return *known;
        }
        bool ok = isValue(text) || m_catalog.has(text);
        // Placeholders may be filled with texts of the catalog filled in turn, a few deep.
        for (qsizetype p = 0; !ok && depth < 3 && p < m_catalog.patterns().size(); ++p)
            ok = fills(m_catalog.patterns()[p], 0, text, 0, depth);
        if (!ok && text.contains(QLatin1Char('\n'))) {
            const QStringList lines = text.split(QLatin1Char('\n'));
            ok = std::all_of(lines.begin(), lines.end(), [&](const QString &line) { return accept(line, depth + 1); });
        }
        if (depth == 0)
            m_known.insert(text, ok);
        return ok;
    }

    // Whether text[at..] is pieces[piece..] with an acceptable filling before each piece
    // after the first.
    bool fills(const QStringList &pieces, int piece, const QString &text, qsizetype at, int depth)
    {
        if (piece == 0) {
            if (!text.startsWith(pieces[0]) || !text.endsWith(pieces.last())
                || text.size() < pieces[0].size() + pieces.last().size())
                return false;
            return fills(pieces, 1, text, pieces[0].size(), depth);
        }
        const QString &next = pieces[piece];
        const bool last = piece == pieces.size() - 1;
        if (last) {
            const qsizetype end = text.size() - next.size();
            return end >= at && accept(text.mid(at, end - at), depth + 1);
        }
        for (qsizetype found = text.indexOf(next, at); found >= 0; found = text.indexOf(next, found + 1)) {
            if (accept(text.mid(at, found - at), depth + 1) && fills(pieces, piece + 1, text, found + next.size(), depth))
                return true;
            if (next.isEmpty() && found >= text.size())
                break;
        }
        return false;
    }

    const TCatalog &m_catalog;
    QStringList m_names;
    QHash<QString, bool> m_known;
};

// ---------------------------------------------------------------------------------------
// The texts a window shows.

struct TShown {
    QString where; // the widget or view that shows it
    QString text;
    // Another form of the same text that may pass in its place: a file dialog's filter is
    // written "Description|*.ext", translated whole or its description alone.
    QString alternative = {};
};

QString describe(const QObject *o)
{
    const QString name = o->objectName();
    return QString::fromLatin1(o->metaObject()->className())
        + (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

// What QAction gives as its tooltip when none was set: its text without "&" and "...".
QString strippedActionText(QString s)
{
    s.remove(QStringLiteral("..."));
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s.at(i) == QLatin1Char('&'))
            s.remove(i, 1);
    return s.trimmed();
}

void addShown(QList<TShown> &out, const QString &where, const QString &text, const QString &alternative = {})
{
    if (!text.trimmed().isEmpty())
        out << TShown{where, text, alternative};
}

void collectAction(QAction *a, QList<TShown> &out, QSet<QAction *> &seen)
{
    if (!a || seen.contains(a))
        return;
    seen.insert(a);
    const QString where =
        QStringLiteral("action ") + (a->objectName().isEmpty() ? strippedActionText(a->text()) : a->objectName());
    addShown(out, where, a->text());
    if (a->toolTip() != strippedActionText(a->text()))
        addShown(out, where + QStringLiteral(" tooltip"), a->toolTip());
    addShown(out, where + QStringLiteral(" status tip"), a->statusTip());
    addShown(out, where + QStringLiteral(" what's this"), a->whatsThis());
    if (QMenu *menu = a->menu()) {
        addShown(out, describe(menu) + QStringLiteral(" title"), menu->title());
        for (QAction *item : menu->actions())
            collectAction(item, out, seen);
    }
}

void collectGraph(const TGraf &graf, QList<TShown> &out)
{
    const TGrafModel &m = graf.model();
    const QString where = describe(&graf);
    addShown(out, where + QStringLiteral(" caption"), m.Caption);
    addShown(out, where + QStringLiteral(" subtitle"), m.Subtitle);
    addShown(out, where + QStringLiteral(" X axis title"), m.XAxis().AxisLabel());
    addShown(out, where + QStringLiteral(" Y axis title"), m.YAxis().AxisLabel());
    if (m.GrafType != Type2D)
        addShown(out, where + QStringLiteral(" Z axis title"), m.ZAxis().AxisLabel());
    for (size_t i = 0; i < m.LineNames.size(); ++i) {
        if (m.XData[i].Count == 0 && m.YData[i].Count == 0)
            continue; // a line not drawn has no place in the legend
        addShown(out, where + QStringLiteral(" legend"), m.LineNames[i]);
        if (m.Lanes)
            addShown(out, where + QStringLiteral(" lane unit"), m.Lane[i].Unit);
    }
    for (const auto &key : m.LaneKey)
        addShown(out, where + QStringLiteral(" lane key"), key.Text);
    for (const TVMarker &marker : m.VMarkers)
        addShown(out, where + QStringLiteral(" marker"), marker.Text);
    if (m.Scatter.Enabled) {
        for (const TScatterSet &set : m.Scatter.Sets)
            addShown(out, where + QStringLiteral(" scatter legend"), set.Name);
        addShown(out, where + QStringLiteral(" colour bar title"), m.Scatter.ZLabel);
        if (m.Scatter.Sets.size() > 1)
            addShown(out, where + QStringLiteral(" scatter legend"), scatterMergeNote());
    }
}

// Every text of `window` and the widgets in it, apart from other windows it holds (which
// are looked at as windows of their own); menus are taken with the widget they belong to.
QList<TShown> collectWindow(QWidget *window)
{
    QList<TShown> out;
    QSet<QAction *> seen;
    QList<QWidget *> widgets{window};
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Qt's file dialog is Qt's: of it only the filters are the program's (below).
        bool inFileDialog = false;
        for (QWidget *p = w->parentWidget(); p && !inFileDialog; p = p->parentWidget())
            inFileDialog = qobject_cast<QFileDialog *>(p) != nullptr;
        if ((!w->isWindow() || qobject_cast<QMenu *>(w)) && !inFileDialog)
            widgets << w;
    }
    for (QWidget *w : std::as_const(widgets)) {
        // A widget inside another window found among the children is that window's.
        const QWidget *owner = w;
        while (owner != window && owner->parentWidget() && !(owner->isWindow() && !qobject_cast<const QMenu *>(owner)))
            owner = owner->parentWidget();
        if (owner != window)
            continue;
        const QString where = describe(w);
        if (w->isWindow() && !qobject_cast<QMenu *>(w))
            addShown(out, where + QStringLiteral(" title"), QString(w->windowTitle()).remove(QStringLiteral("[*]")));
        if (auto *fd = qobject_cast<QFileDialog *>(w)) {
            for (const QString &filter : fd->nameFilters())
                addShown(out, where + QStringLiteral(" filter"), filter);
            continue;
        }
        addShown(out, where + QStringLiteral(" tooltip"), w->toolTip());
        addShown(out, where + QStringLiteral(" status tip"), w->statusTip());
        addShown(out, where + QStringLiteral(" what's this"), w->whatsThis());
        if (auto *l = qobject_cast<QLabel *>(w))
            addShown(out, where, l->text());
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            addShown(out, where, b->text());
        if (auto *g = qobject_cast<QGroupBox *>(w))
            addShown(out, where, g->title());
        if (auto *e = qobject_cast<QLineEdit *>(w))
            addShown(out, where + QStringLiteral(" placeholder"), e->placeholderText());
        if (auto *e = qobject_cast<QTextEdit *>(w))
            addShown(out, where + QStringLiteral(" placeholder"), e->placeholderText());
        if (auto *e = qobject_cast<QPlainTextEdit *>(w))
            addShown(out, where + QStringLiteral(" placeholder"), e->placeholderText());
        if (auto *s = qobject_cast<QAbstractSpinBox *>(w))
            addShown(out, where + QStringLiteral(" special value"), s->specialValueText());
        if (auto *s = qobject_cast<QSpinBox *>(w)) {
            addShown(out, where + QStringLiteral(" prefix"), s->prefix());
            addShown(out, where + QStringLiteral(" suffix"), s->suffix());
        }
        if (auto *s = qobject_cast<QDoubleSpinBox *>(w)) {
            addShown(out, where + QStringLiteral(" prefix"), s->prefix());
            addShown(out, where + QStringLiteral(" suffix"), s->suffix());
        }
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                addShown(out, where + QStringLiteral(" item"), c->itemText(i));
            addShown(out, where + QStringLiteral(" placeholder"), c->placeholderText());
        }
        if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i) {
                addShown(out, where + QStringLiteral(" tab"), t->tabText(i));
                addShown(out, where + QStringLiteral(" tab tooltip"), t->tabToolTip(i));
            }
        if (auto *h = qobject_cast<QHeaderView *>(w); h && h->model() && !h->isHidden())
            for (int i = 0; i < h->count(); ++i)
                addShown(out, where + QStringLiteral(" header"), h->model()->headerData(i, h->orientation()).toString());
        if (auto *p = qobject_cast<QProgressBar *>(w); p && p->format() != QLatin1String("%p%"))
            addShown(out, where + QStringLiteral(" format"), p->format()); // the default has no word
        if (auto *m = qobject_cast<QMenu *>(w))
            addShown(out, where + QStringLiteral(" title"), m->title());
        for (QAction *a : w->actions())
            collectAction(a, out, seen);
        if (auto *g = qobject_cast<TGraf *>(w))
            collectGraph(*g, out);
        if (auto *grid = qobject_cast<TCellGrid *>(w)) {
            addShown(out, where + QStringLiteral(" legend"), grid->data().legend);
            for (const TCellGridData::Cell &cell : grid->data().cells)
                addShown(out, where + QStringLiteral(" cell"), cell.hover);
        }
        if (auto *bars = qobject_cast<THistogramBars *>(w))
            for (int band = 0; band < bars->histogram().size(); ++band)
                addShown(out, where + QStringLiteral(" band"), bars->bandText(band));
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Fixtures.

// The names a recording brings into the windows that show it: its columns' names, captions,
// units and identifiers, its markers and its file's name and path.
QStringList namesOf(const QString &path)
{
    QStringList names{path, QFileInfo(path).fileName(), QFileInfo(path).completeBaseName()};
    const TDriveRead read = readDrive(path);
    if (!read.ok())
        return names;
    for (const TDriveColumn &c : read.drive->columns)
        names << c.name << c.caption << c.unit << c.identifier;
    for (const TDriveMarker &m : read.drive->markers)
        names << m.text;
    names << read.drive->source << read.drive->timeUnit;
    return names;
}

// The units of a recording's columns: the same in every language, in every window.
QStringList unitsOf(const QString &path)
{
    QStringList units;
    const TDriveRead read = readDrive(path);
    if (read.ok()) {
        for (const TDriveColumn &c : read.drive->columns)
            units << c.unit;
        units << read.drive->timeUnit;
    }
    units.removeAll(QString());
    units.removeDuplicates();
    return units;
}

const QByteArray kProgram = QByteArray("\0XRN V2.1 09/04/03\0", 19) + QByteArray(2000, '\x5A');
const QString kBoxName = QStringLiteral("XRN V2.1 09/04/03");

QByteArray logOf(int records, int base)
{
    QByteArray log;
    for (int r = 0; r < records; ++r)
        log += fx::uniformRecord({uchar(base + r % 20), uchar(40 + r % 20), 60, uchar(r % 2 ? 140 : 100)}, 90, 40, 170,
                                 uchar(r));
    return log;
}

// The texts the program hands its dialogs: message and about boxes, questions and their
// buttons, file dialogs' filters ("Description|*.ext": the description is shown). File
// dialogs answer from the script; the question of missing names and the about box are
// Qt's real dialogs, whose texts `realDialog` gathers while they are open.
class TCollectingDialogs : public ScriptedDialogs
{
public:
    std::function<void(const QString &name, const std::function<void()> &open)> realDialog;
    QList<TShown> shown;

    void message(const QString &text) override
    {
        ScriptedDialogs::message(text);
        addShown(shown, QStringLiteral("message box"), text);
    }
    void about(const QString &title, const QString &text) override
    {
        realDialog(QStringLiteral("about box"), [&] { TQtDialogs(QApplication::activeWindow()).about(title, text); });
    }
    int choose(const QString &text, const QStringList &buttons) override
    {
        addShown(shown, QStringLiteral("question"), text);
        for (const QString &b : buttons)
            addShown(shown, QStringLiteral("question button"), b);
        return ScriptedDialogs::choose(text, buttons);
    }
    std::optional<QString> openFile(const QString &fileName, const QString &filter) override
    {
        addShown(shown, QStringLiteral("open file dialog filter"), filter, filter.section(QLatin1Char('|'), 0, 0));
        return ScriptedDialogs::openFile(fileName, filter);
    }
    std::optional<QString> saveFile(const QString &fileName, const QString &filter) override
    {
        addShown(shown, QStringLiteral("save file dialog filter"), filter, filter.section(QLatin1Char('|'), 0, 0));
        return ScriptedDialogs::saveFile(fileName, filter);
    }
    std::optional<QStringList> matchNames(const QString &text, const QStringList &missing, const QStringList &offered) override
    {
        ScriptedDialogs::matchNames(text, missing, offered);
        std::optional<QStringList> answers;
        realDialog(QStringLiteral("missing names question"),
                   [&] { answers = TQtDialogs(QApplication::activeWindow()).matchNames(text, missing, offered); });
        return answers;
    }
};

// The workspace of the walk: a channel on a column the recording names another way
// ("Inj_Time"), so that opening it asks for the missing name.
const QByteArray kWorkspace = R"({"format": "vindra-workspace", "version": 1,
  "channels": [{"name": "InjDuty", "unit": "%", "expression": "Inj_Time * RPM / 1200"}],
  "filter": "Water_Temp >= 80",
  "lanes": ["RPM", "Load"],
  "tables": [{"value": "Load", "statistic": "max", "minCount": 1, "filter": "Load > 20"}]
})";

// Qt's own translations into Danish, as a Linguist file: the .qm that installLanguage("da")
// loads, converted.
QList<TTsMessage> qtDanish(const QString &folder, QString *problem)
{
    const QString qm = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_da.qm");
    const QString ts = folder + QStringLiteral("/qtbase_da.ts");
    QProcess lconvert;
    lconvert.start(QStringLiteral(VINDRA_LCONVERT), {QStringLiteral("-i"), qm, QStringLiteral("-o"), ts});
    if (!lconvert.waitForFinished(60000) || lconvert.exitCode() != 0) {
        *problem = QStringLiteral("lconvert %1 failed: %2").arg(qm, QString::fromLocal8Bit(lconvert.readAllStandardError()));
        return {};
    }
    return readTs(ts, problem);
}

// Takes away every translator installed, so that a language is installed on a clean slate.
void removeTranslators()
{
    for (QTranslator *t : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void acceptance_data();
    void acceptance();
    void catchesRawTexts();
    void danish();
    void english();

private:
    // The catalog of `language`: Danish allows our sources and Qt's Danish, English our
    // finished translations and Qt's English sources.
    TCatalog catalog(const QString &language) const;
    // Opens every window of the program and checks its texts; the texts that fail, each as
    // "<window>: <widget>: "<text>"".
    QStringList walk(const QString &language);
    void walkIn(const QString &language, const QString &name);
    // Checks the texts of `window`, named `name` in what fails.
    void check(const QString &name, QWidget *window);
    void check(const QString &name, const QList<TShown> &texts, const QString &window = {});
    // Runs `open`, which shows a modal dialog and waits in it: once the dialog shows, its
    // texts are checked as window `name`, then `act` works it; a dialog left open is closed.
    // False when no dialog showed.
    bool whileModal(const QString &name, const std::function<void()> &open, const std::function<void(QWidget *)> &act = {});

    QTemporaryDir dir;
    QString driveA, driveB, workspace, prm;
    QStringList units, columnNames;
    QList<TTsMessage> ours, qt;

    // The walk in progress.
    std::unique_ptr<TTextCheck> m_check;
    QStringList m_failures;
    QSet<QString> m_told;
    QString m_language;
};

void TestLanguages::initTestCase()
{
    QVERIFY(dir.isValid());
    qputenv("XDG_CONFIG_HOME", dir.filePath("config").toUtf8());
    QVERIFY(QDir().mkpath(dir.filePath("config/vindra")));
    QVERIFY(writeFile(dir.filePath("config/vindra/car.json"), R"({"car": {"mass": 1100}})"));
    driveA = dir.filePath("drive-a.csv");
    driveB = dir.filePath("drive-b.csv");
    QVERIFY(writePullMinute(driveA, QStringLiteral("Omgang 2")));
    QVERIFY(writePullMinute(driveB, QStringLiteral("Omgang 2"), 1.05));
    units = unitsOf(driveA);
    QVERIFY(!units.isEmpty());
    const TDriveRead read = readDrive(driveA);
    QVERIFY2(read.ok(), qPrintable(read.error));
    for (const TDriveColumn &c : read.drive->columns)
        columnNames << c.name;
    workspace = dir.filePath("warm.vws");
    prm = dir.filePath("car1.prm");
    QVERIFY(writeFile(prm, fx::prmBytes(kProgram, logOf(30, 190), 20)));
    QVERIFY(writeFile(dir.filePath("box.bin"), logOf(40, 200)));
    QByteArray status(114, '\0');
    status[46] = 0x08; // water 40.0
    status[54] = char(0x03);
    status[55] = char(0xE8); // RPM 1000
    status[96] = 1;          // KL15 on
    QVERIFY(writeFile(dir.filePath("status.bin"), status));

    QString problem;
    const QDir translations(QStringLiteral(VINDRA_TRANSLATIONS_DIR));
    const QStringList files = translations.entryList({QStringLiteral("vindra_en*.ts")}, QDir::Files);
    QVERIFY2(!files.isEmpty(), VINDRA_TRANSLATIONS_DIR);
    for (const QString &f : files) {
        ours += readTs(translations.filePath(f), &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    qt = qtDanish(dir.path(), &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(!ours.isEmpty());
    QVERIFY(!qt.isEmpty());
}

TCatalog TestLanguages::catalog(const QString &language) const
{
    TCatalog c;
    const bool danish = language == QLatin1String(kDanish);
    for (const TTsMessage &m : ours) {
        if (danish)
            c.add(m.source);
        for (const QString &t : m.translations)
            if (!danish)
                c.add(t);
    }
    for (const TTsMessage &m : qt) {
        if (!danish)
            c.add(m.source);
        for (const QString &t : m.translations)
            if (danish)
                c.add(t);
    }
    return c;
}

// The rule of what may stand in a window, on a catalog of a few texts.
void TestLanguages::acceptance_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("a source text") << "Åbn optagelse" << true;
    QTest::newRow("the same in other words") << "Open recording" << false;
    QTest::newRow("its accelerator elsewhere") << "Åbn optag&else" << false;
    QTest::newRow("a pattern with a number") << "12 rækker" << true;
    QTest::newRow("a pattern with a word") << "mange rækker" << false;
    QTest::newRow("a pattern with a fixture's name") << "Filter: Water_Temp >= 80" << true;
    QTest::newRow("a pattern with a raw text") << "Filter: Water_Temp above 80" << false;
    QTest::newRow("a pattern in a pattern") << "Filter: 12 rækker" << true;
    QTest::newRow("a name with its unit") << "Water Temp [Gr C]" << true;
    QTest::newRow("a name inside a longer word") << "Water Temperature" << false;
    QTest::newRow("an empty pattern filled with words") << "Foo [bar]" << false;
    QTest::newRow("numbers, times and signs") << "14:03:12  -1.5e-3 %" << true;
    QTest::newRow("a checksum") << "0A1B2C3D HEX" << true;
    QTest::newRow("an invariant name") << "Vindra" << true;
    QTest::newRow("lines of source texts") << "Åbn optagelse\nFilter: Load > 20" << true;
    QTest::newRow("a raw line among them") << "Åbn optagelse\nNo data" << false;
}

void TestLanguages::acceptance()
{
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    TCatalog c;
    for (const char *t : {"Åbn optagelse", "%1 rækker", "Filter: %1", "%1 [%2]"})
        c.add(QString::fromUtf8(t));
    TTextCheck check(c);
    check.setNames({QStringLiteral("Water Temp [Gr C]"), QStringLiteral("Water Temp"), QStringLiteral("Gr C"),
                    QStringLiteral("Water_Temp"), QStringLiteral("Load")});
    QCOMPARE(check.acceptable(text), acceptable);
}

// The check at work on the language menu, whose texts are translated: in Danish with the
// program's own catalog, in English with a translation of its texts read from a file; a
// raw text added to it, and one left in the other language, are each named with their
// window and widget, and nothing else is.
void TestLanguages::catchesRawTexts()
{
    // The menu's English, as a Linguist file would carry it.
    const QString ts = dir.filePath("menu_en.ts");
    QVERIFY(writeFile(ts, R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="da">
<context>
    <name>TLanguageMenu</name>
    <message><source>&amp;Sprog</source><translation>&amp;Language</translation></message>
    <message><source>Dansk</source><translation>Dansk</translation></message>
    <message><source>English</source><translation>English</translation></message>
    <message><source>Skrivebordets sprog</source><translation>The desktop's language</translation></message>
    <message><source>Valget gælder fra næste start.</source><translation>The choice applies from the next start.</translation></message>
</context>
</TS>
)"));
    QString problem;
    const QList<TTsMessage> menuEnglish = readTs(ts, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Translates the menu's texts from the file read, as the English translation does.
    struct TFromFile : QTranslator {
        QHash<QString, QString> english;
        bool isEmpty() const override { return false; }
        QString translate(const char *context, const char *source, const char *, int) const override
        {
            return english.value(QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(source));
        }
    };

    for (const QString &language : {QStringLiteral("da"), QStringLiteral("en")}) {
        removeTranslators();
        TCatalog c;
        TFromFile *english = nullptr;
        if (language == QLatin1String("da")) {
            for (const TTsMessage &m : ours)
                c.add(m.source);
        } else {
            english = new TFromFile;
            english->setParent(QCoreApplication::instance());
            for (const TTsMessage &m : menuEnglish) {
                english->english.insert(m.context + QLatin1Char('|') + m.source, m.translations.value(0));
                c.add(m.translations.value(0));
            }
            QCoreApplication::installTranslator(english);
        }
        m_check = std::make_unique<TTextCheck>(c);
        m_failures.clear();
        m_told.clear();
        m_language = language;

        ScriptedDialogs dialogs;
        QWidget window;
        window.setWindowTitle(QStringLiteral("Vindra"));
        auto *bar = new QMenuBar(&window);
        QMenu *menu = TLanguageMenu::add(
            bar, [&]() -> TDialogs & { return dialogs; }, dir.filePath("language"));
        check(QStringLiteral("menu"), &window);
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
        QCOMPARE(menu->title(), language == QLatin1String("da") ? QStringLiteral("&Sprog") : QStringLiteral("&Language"));

        // A text no translation went through, and the same item's tooltip.
        QAction *raw = menu->addAction(QStringLiteral("Raw text"));
        raw->setObjectName(QStringLiteral("Raw"));
        raw->setToolTip(QStringLiteral("Vælg et sprog"));
        m_failures.clear();
        m_told.clear();
        check(QStringLiteral("menu"), &window);
        const QStringList expected{
            QStringLiteral("[%1] menu: action Raw: \"Raw text\"").arg(language),
            QStringLiteral("[%1] menu: action Raw tooltip: \"Vælg et sprog\"").arg(language),
        };
        QCOMPARE(m_failures, expected);
    }
    removeTranslators();
}

void TestLanguages::check(const QString &name, QWidget *window)
{
    check(name, collectWindow(window), describe(window));
}

void TestLanguages::check(const QString &name, const QList<TShown> &texts, const QString &window)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    for (const TShown &s : texts) {
        if (m_check->acceptable(s.text) || (!s.alternative.isEmpty() && m_check->acceptable(s.alternative)))
            continue;
        // A window looked at again, and a text that differs only in its numbers (a value
        // in every cell of a table), is told once.
        const QString key = (window.isEmpty() ? name : window) + QLatin1Char('\n') + s.where + QLatin1Char('\n')
            + QString(s.text).replace(digits, QStringLiteral("#"));
        if (m_told.contains(key))
            continue;
        m_told.insert(key);
        QString text = s.text;
        text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        m_failures << QStringLiteral("[%1] %2: %3: \"%4\"").arg(m_language, name, s.where, text);
    }
}

bool TestLanguages::whileModal(const QString &name, const std::function<void()> &open, const std::function<void(QWidget *)> &act)
{
    QWidget *before = QApplication::activeModalWidget();
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == before || !modal->isVisible())
            return;
        poll.stop();
        seen = true;
        QTest::qWait(50); // what the dialog fills in as it shows
        check(name, modal);
        QPointer<QWidget> guard(modal);
        if (act) {
            act(modal);
            if (guard && guard->isVisible())
                check(name, guard); // what working it showed
        }
        if (guard && guard->isVisible()) {
            if (auto *d = qobject_cast<QDialog *>(guard.data()))
                d->reject();
            else
                guard->close();
        }
    });
    poll.start();
    open();
    return seen;
}

// The program as a user goes through it, on the box emulator: the main window empty, the
// password dialog, Setup Comport, the status monitor with its chart and limits, a
// comparison run with its panels and every plot, the About box; then the plot window with
// a recording, its View choices, the graph's menu and dialogs, every analysis window, a
// second recording laid over, workspaces, the report and the print preview.
QStringList TestLanguages::walk(const QString &language)
{
    m_failures.clear();
    m_told.clear();
    m_language = language;
    const TCatalog texts = catalog(language);
    m_check = std::make_unique<TTextCheck>(texts);
    const auto expect = [this](bool ok, const QString &what) {
        if (!ok)
            m_failures << QStringLiteral("[%1] could not %2").arg(m_language, what);
        return ok;
    };

    // The workspace as it was written: a walk before this one kept its answer in it.
    expect(writeFile(workspace, kWorkspace), QStringLiteral("write the workspace"));

    // The program as main() makes it, on the emulator's port.
    BoxSimProcess sim({"--no-pace", "--log", dir.filePath("box.bin"), "--status", dir.filePath("status.bin")});
    if (!expect(sim.started(), QStringLiteral("start the box emulator")))
        return m_failures;
    TCnfVars cfg;
    setConfigDefaults(cfg);
    cfg.setComPortName(kTestPortName);
    TCollectingDialogs dialogs;
    dialogs.realDialog = [this, expect](const QString &name, const std::function<void()> &open) {
        expect(whileModal(name, open,
                          [](QWidget *d) {
                              // Each name the workspace misses taken as the drive's last column.
                              for (QComboBox *box : d->findChildren<QComboBox *>())
                                  box->setCurrentIndex(box->count() - 1);
                              if (auto *dialog = qobject_cast<QDialog *>(d))
                                  dialog->accept();
                          }),
               QStringLiteral("see the %1").arg(name));
    };
    TProgram::Options wiring;
    wiring.ports = QList<TPortEntry>{{"COM3:", sim.path()}};
    wiring.dialogs = &dialogs;
    TProgram program(cfg, wiring);
    program.Com.AccessCode = kTestAccessCode;
    TVindraMain &main = program.VindraMain;
    TWinPlotForm &plot = program.WinPlotForm;
    plot.setChannelsPath(dir.filePath("channels.json"));

    // The windows of the box: the units of a recording and its columns' whole names (the
    // live chart names its lines as a recording does), but not their captions alone, which
    // the monitor shows as its own texts.
    m_check->setNames(units + columnNames + QStringList{kBoxName, prm, QStringLiteral("COM3:"), QStringLiteral("COM3")});
    main.show();
    expect(QTest::qWaitForWindowExposed(&main), QStringLiteral("show the main window"));
    check(QStringLiteral("main window"), &main);
    program.PassW.show();
    check(QStringLiteral("password dialog"), &program.PassW);
    program.PassW.hide();
    main.ComPort1->trigger(); // Setup Comport: the ports listed
    check(QStringLiteral("main window with Setup Comport"), &main);
    main.ComList->hide();

    expect(whileModal(
               QStringLiteral("status monitor"), [&] { main.Status1->trigger(); },
               [&](QWidget *) {
                   int cycles = 0;
                   QObject::connect(&program.Stat, &TStat::cycleEnded, &program.Stat, [&] { ++cycles; });
                   QTRY_VERIFY_WITH_TIMEOUT(cycles >= 3, 5000);
                   program.Stat.RowClick(0); // a value charted, with its legend
                   program.Stat.RowClick(2);
                   QTest::qWait(300);
                   check(QStringLiteral("status monitor"), &program.Stat);
                   program.Stat.LimitsClick();
                   if (expect(program.Stat.limitsDialog(), QStringLiteral("open the limits dialog"))) {
                       check(QStringLiteral("limits dialog"), program.Stat.limitsDialog());
                       program.Stat.limitsDialog()->reject();
                   }
                   program.Stat.close();
               }),
           QStringLiteral("open the status monitor"));

    // A comparison run: the panels filled, and each plot of the logs.
    dialogs.answer(prm);
    main.SammenLign->trigger();
    check(QStringLiteral("main window with a comparison"), &main);
    for (QAction *a : main.Plots->menu()->actions()) {
        a->trigger();
        check(QStringLiteral("plot window: ") + strippedActionText(a->text()), &plot);
    }
    main.OmVindra1->trigger();

    // The plot window with a recording.
    QStringList names = units + namesOf(driveA) + QStringList{kBoxName, prm, dir.path()};
    m_check->setNames(names);
    dialogs.answer(driveA);
    plotMenuAction(plot, QStringLiteral("OpenRecording"))->trigger();
    if (!expect(plot.replay(), QStringLiteral("open the recording")))
        return m_failures;
    plot.show();
    check(QStringLiteral("plot window with a recording"), &plot);
    plot.setSharedAxis(true);
    check(QStringLiteral("plot window, shared axis"), &plot);
    plot.setSharedAxis(false);
    plot.setTimeAxis(TTimeAxis::Elapsed);
    check(QStringLiteral("plot window, elapsed time"), &plot);
    plot.setTimeAxis(TTimeAxis::Clock);

    // The graph's own dialogs: its save dialog (its filters) and the key binding dialog.
    // Its popup menu: Print, Save, Save data as CSV, in that order.
    const QList<QAction *> popup = plot.GrafView()->popupMenu()->actions();
    popup.value(0)->trigger();
    for (int item : {1, 2})
        expect(whileModal(QStringLiteral("graph's save dialog"), [&] { popup.value(item)->trigger(); }),
               QStringLiteral("open the graph's save dialog"));
    {
        TKeyCapture capture(&plot);
        capture.show();
        check(QStringLiteral("key binding dialog"), &capture);
    }

    // The analysis: each of its windows and dialogs, on the recording.
    names << QStringLiteral("Spark2") << QStringLiteral("Foo");
    m_check->setNames(names);
    expect(whileModal(
               QStringLiteral("channels dialog"), [&] { analysisAction(plot, QStringLiteral("Channels"))->trigger(); },
               [](QWidget *d) {
                   // A channel with a fault in its expression, which shows under it.
                   auto *channels = qobject_cast<TChannelsDialog *>(d);
                   if (!channels)
                       return;
                   channels->addButton()->click();
                   channels->nameEdit()->setText(QStringLiteral("Spark2"));
                   emit channels->nameEdit()->textEdited(QStringLiteral("Spark2"));
                   channels->expressionEdit()->setText(QStringLiteral("Ignition_Time * (2 + Foo"));
                   QTest::qWait(100);
               }),
           QStringLiteral("open the channels dialog"));
    expect(whileModal(QStringLiteral("columns dialog"),
                      [&] { plotMenuAction(plot, QStringLiteral("ReplayColumns"))->trigger(); }),
           QStringLiteral("open the columns dialog"));
    expect(whileModal(
               QStringLiteral("scatter dialog"), [&] { analysisAction(plot, QStringLiteral("Scatter"))->trigger(); },
               [](QWidget *d) { qobject_cast<QDialog *>(d)->accept(); }),
           QStringLiteral("open the scatter dialog"));
    check(QStringLiteral("plot window with a scatter"), &plot);

    analysisAction(plot, QStringLiteral("CellTable"))->trigger();
    if (expect(plot.cellTable(), QStringLiteral("open the cell table")))
        check(QStringLiteral("cell table"), plot.cellTable());
    analysisAction(plot, QStringLiteral("Histogram"))->trigger();
    if (expect(plot.histogramForm(), QStringLiteral("open the histogram")))
        check(QStringLiteral("histogram"), plot.histogramForm());
    plot.StatisticsClick(true);
    if (expect(plot.statsPanel(), QStringLiteral("show the statistics")))
        check(QStringLiteral("plot window with statistics"), &plot);
    analysisAction(plot, QStringLiteral("Pulls"))->trigger();
    if (expect(plot.pullsForm(), QStringLiteral("open the pulls"))) {
        check(QStringLiteral("pulls"), plot.pullsForm());
        check(QStringLiteral("plot window with pulls"), &plot);
        expect(whileModal(QStringLiteral("car dialog"), [&] { plot.pullsForm()->carButton()->click(); }),
               QStringLiteral("open the car dialog"));
        plot.pullsForm()->close();
    }

    // A second recording laid over the first, through the alignment dialog.
    names += namesOf(driveB);
    m_check->setNames(names);
    dialogs.answer(driveB);
    expect(whileModal(
               QStringLiteral("alignment dialog"),
               [&] { plotMenuAction(plot, QStringLiteral("AddComparison"))->trigger(); },
               [](QWidget *d) { qobject_cast<QDialog *>(d)->accept(); }),
           QStringLiteral("open the alignment dialog"));
    if (expect(plot.comparison(), QStringLiteral("lay a second recording over the first")))
        check(QStringLiteral("plot window with a second recording"), &plot);

    // Workspaces: one opened asks for the name the recording lacks; its views open.
    names << workspace << QFileInfo(workspace).fileName() << QStringLiteral("InjDuty") << QStringLiteral("Inj_Time");
    m_check->setNames(names);
    plot.openWorkspace(workspace);
    check(QStringLiteral("plot window with a workspace"), &plot);
    if (plot.cellTable())
        check(QStringLiteral("cell table of a workspace"), plot.cellTable());

    // The report and the print preview.
    plotMenuAction(plot, QStringLiteral("Report"))->trigger();
    auto *report = plot.findChild<TReportForm *>(QStringLiteral("ReportForm"));
    if (expect(report, QStringLiteral("open the report"))) {
        check(QStringLiteral("report window"), report);
        report->findChild<QPushButton *>(QStringLiteral("ToPrintPreview"))->click();
    }
    if (expect(plot.PrintPreview()->PreviewWindow()->isVisible(), QStringLiteral("show the print preview")))
        check(QStringLiteral("print preview"), plot.PrintPreview()->PreviewWindow());

    // What the program said in its dialogs meanwhile (nothing but the About box, when all
    // went well), and the filters of its file dialogs.
    expect(dialogs.messages.isEmpty(),
           QStringLiteral("go through without a message: ") + dialogs.messages.join(QStringLiteral(" / ")));
    check(QStringLiteral("dialogs"), dialogs.shown);
    return m_failures;
}

// Walks every window in `language` (its code), every text that failed listed a line each (a
// test's failure message is cut short); `name` says in the failure what they are not.
void TestLanguages::walkIn(const QString &language, const QString &name)
{
    removeTranslators();
    QString problem;
    QVERIFY2(installLanguage(language, &problem), qPrintable(problem));
    const QStringList failures = walk(language);
    for (const QString &f : failures)
        qInfo().noquote() << f;
    QVERIFY2(failures.isEmpty(),
             qPrintable(QStringLiteral("%1 texts are not %2 (listed above)").arg(failures.size()).arg(name)));
}

void TestLanguages::danish()
{
    walkIn(QStringLiteral("da"), QStringLiteral("Danish"));
}

void TestLanguages::english()
{
    walkIn(QStringLiteral("en"), QStringLiteral("English"));
}

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
