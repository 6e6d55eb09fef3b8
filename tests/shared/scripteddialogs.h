#pragma once

// The program's dialogs answered from a script: each file dialog takes the next answer
// (a path, or nothing for Cancel) and may stay "open" for a while, spinning the event loop
// as a person choosing a file would. Messages are recorded.

#include "dialogs.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>
#include <deque>

class ScriptedDialogs : public TDialogs
{
public:
    struct Answer {
        std::optional<QString> path;
        int holdMs = 0;
    };

    void answer(std::optional<QString> path, int holdMs = 0) { m_answers.push_back({std::move(path), holdMs}); }

    void message(const QString &text) override { messages << text; }
    std::optional<QString> openFile(const QString &fileName, const QString &filter) override
    {
        return next(QStringLiteral("open"), fileName, filter);
    }
    std::optional<QString> saveFile(const QString &fileName, const QString &filter) override
    {
        return next(QStringLiteral("save"), fileName, filter);
    }

    std::optional<QString> chooseFolder(const QString &folder) override
    {
        return next(QStringLiteral("folder"), folder, QString());
    }

    // The button chosen at the next question (an index into its buttons).
    void choice(int button) { m_choices.push_back(button); }
    int choose(const QString &text, const QStringList &buttons) override
    {
        asked << QStringLiteral("choose ") + text + QLatin1Char(' ') + buttons.join(QLatin1Char('/'));
        if (m_choices.empty()) {
            ++unanswered;
            return 0;
        }
        const int chosen = m_choices.front();
        m_choices.pop_front();
        return chosen;
    }

    // The answers to the next missing-names question (nothing: cancelled).
    void names(std::optional<QStringList> answers) { m_names.push_back(std::move(answers)); }
    std::optional<QStringList> matchNames(const QString &text, const QStringList &missing, const QStringList &offered) override
    {
        asked << QStringLiteral("names ") + missing.join(QLatin1Char(',')) + QStringLiteral(" of ")
                + offered.join(QLatin1Char(','));
        Q_UNUSED(text);
        if (m_names.empty()) {
            ++unanswered;
            return std::nullopt;
        }
        const std::optional<QStringList> a = m_names.front();
        m_names.pop_front();
        return a;
    }

    QStringList messages;
    QStringList asked; // "open <preset> <filter>" for every file dialog shown
    int unanswered = 0;

private:
    std::optional<QString> next(const QString &kind, const QString &fileName, const QString &filter)
    {
        asked << kind + QLatin1Char(' ') + fileName + QLatin1Char(' ') + filter;
        if (m_answers.empty()) {
            ++unanswered;
            return std::nullopt;
        }
        const Answer a = m_answers.front();
        m_answers.pop_front();
        if (a.holdMs > 0) {
            QEventLoop loop;
            QTimer::singleShot(a.holdMs, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return a.path;
    }
    std::deque<Answer> m_answers;
    std::deque<int> m_choices;
    std::deque<std::optional<QStringList>> m_names;
};
