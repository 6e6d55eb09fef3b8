/*
 * Builds the expression editor as three stacked widgets: the line, a fault label under it that
 * stays hidden while there is no fault, and the list of names an expression may use. Each change
 * of the text runs recheck, which sets m_fault from emptiness, the optional flag and the caller's
 * Check, shows it or hides the label, and only then emits edited, so listeners always read a
 * checked fault. Changing the check or the optional flag rechecks at once.
 */
#include "expressionedit.h"

#include "expressions.h"
#include "problemlabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

TExpressionEdit::TExpressionEdit(QWidget *parent)
    : QWidget(parent)
    , m_line(new QLineEdit(this))
    , m_faultLabel(new QLabel(this))
    , m_list(new QListWidget(this))
{
    m_line->setObjectName(QStringLiteral("Expression"));
    m_faultLabel->setObjectName(QStringLiteral("ExpressionFault"));
    m_list->setObjectName(QStringLiteral("Identifiers"));
    m_list->setToolTip(tr("De navne et udtryk kan bruge; klik på et for at sætte det ind"));
    m_list->setMaximumHeight(110);
    makeProblemLabel(m_faultLabel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_line);
    layout->addWidget(m_faultLabel);
    layout->addWidget(m_list);
    m_faultLabel->hide();

    connect(m_line, &QLineEdit::textChanged, this, [this] {
        recheck();
        emit edited();
    });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { insertIdentifier(item->text()); });
}

void TExpressionEdit::setCheck(Check check)
{
    m_check = std::move(check);
    recheck();
}

void TExpressionEdit::setIdentifiers(const QStringList &identifiers)
{
    m_list->clear();
    m_list->addItems(identifiers);
}

void TExpressionEdit::setOptional(bool optional)
{
    m_optional = optional;
    recheck();
}

void TExpressionEdit::setPlaceholder(const QString &text)
{
    m_line->setPlaceholderText(text);
}

QString TExpressionEdit::text() const
{
    return m_line->text().trimmed();
}

void TExpressionEdit::setText(const QString &text)
{
    // The explicit recheck also covers text equal to the current one, which changes nothing and so
    // may not signal.
    m_line->setText(text); // checks through textChanged
    recheck();
}

void TExpressionEdit::recheck()
{
    const QString expression = text();
    if (expression.isEmpty()) {
        // A new editor is optional, so an empty line is no fault until setOptional(false).
        m_fault = m_optional ? QString() : tr("Der skal stå et udtryk");
    } else if (m_check) {
        const std::optional<TExprFault> fault = m_check(expression);
        m_fault = fault ? fault->text() : QString();
        // Faults such as "ukendt navn "Foo"" are phrased to follow other words, so the label
        // capitalises them: "Ukendt navn "Foo"".
        if (!m_fault.isEmpty())
            m_fault[0] = m_fault[0].toUpper();
    } else {
        m_fault.clear();
    }
    m_faultLabel->setText(m_fault);
    m_faultLabel->setVisible(!m_fault.isEmpty());
}

void TExpressionEdit::insertIdentifier(const QString &identifier)
{
    // A space keeps the name apart from what stands before it, as one types an expression.
    const QString before = m_line->text().left(m_line->cursorPosition());
    // With the cursor after "RPM" a click on Speed inserts " Speed"; at the start, after a space
    // or after "(" it inserts "Speed" alone.
    const bool needSpace = !before.isEmpty() && !before.back().isSpace() && before.back() != QLatin1Char('(');
    m_line->insert(needSpace ? QLatin1Char(' ') + identifier : identifier);
    m_line->setFocus();
}
