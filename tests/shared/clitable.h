#pragma once

// A command-line tool run from a table of command lines, as a user runs it: the files it
// reads are made in a temporary folder and named in the table by placeholders ("A",
// "MISSING"), in the arguments and in the texts expected; a run gives its exit status,
// standard output and standard error; and the checks every such table makes of a run.

#include "testfiles.h"

#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class CliFiles
{
public:
    bool isValid() const { return m_dir.isValid(); }

    // Writes `bytes` to the file `name` in the folder, named `key` from now on.
    bool make(const QString &key, const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        m_files.insert(key, path);
        return writeFile(path, bytes);
    }
    // Names `key` the path of `name` in the folder without making it.
    void name(const QString &key, const QString &name) { m_files.insert(key, m_dir.filePath(name)); }
    QString path(const QString &key) const { return m_files.value(key); }

    // `text` with every placeholder, as a whole word, replaced by its path.
    QString placed(QString text) const
    {
        for (auto it = m_files.cbegin(); it != m_files.cend(); ++it)
            text.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(it.key())), it.value());
        return text;
    }

    // Runs `program` with `args`, an argument that is a placeholder replaced by its path.
    ProcessResult run(const QString &program, QStringList args) const
    {
        for (QString &a : args)
            a = m_files.value(a, a);
        return runProcess(program, args);
    }

private:
    QTemporaryDir m_dir;
    QMap<QString, QString> m_files; // placeholder -> path
};

// The run ended with `exit`; its standard error says why when it did not.
inline void verifyExit(const ProcessResult &r, int exit)
{
    QVERIFY2(r.exitCode == exit, qPrintable(QStringLiteral("exit %1: %2").arg(r.exitCode).arg(r.err)));
}

// The output holds `out` (blanks simplified), or ends with it when `out` ends in '$'; and
// when the run succeeded with a "json" argument, it is one whole JSON document.
inline void verifyTextOutput(const ProcessResult &r, const QStringList &args, int exit, const QString &out)
{
    QVERIFY2(out.endsWith('$') ? r.out.simplified().endsWith(out.chopped(1)) : r.out.simplified().contains(out),
             qPrintable(r.out.left(2000)));
    if (exit == 0 && args.contains(QLatin1String("json"))) {
        QJsonParseError error;
        QJsonDocument::fromJson(r.out.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    }
}

// Nothing on standard error when `err` is empty; else one line that holds `err` (its
// placeholders already placed), and nothing on standard output.
inline void verifyErrorLine(const ProcessResult &r, const QString &err)
{
    if (err.isEmpty()) {
        QCOMPARE(r.err, QString());
    } else {
        QVERIFY2(r.err.contains(err), qPrintable(r.err));
        QCOMPARE(r.err.count(QLatin1Char('\n')), 1); // one line
        QVERIFY(r.out.isEmpty());
    }
}
