#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
struct TExprFault;

// Where the user types an expression: the line itself, the names it may use listed beside
// it (a click puts the name in at the cursor), and under it what is wrong with it, checked
// as it is typed ("Ukendt navn "Foo" ved position 7"). An empty line is no fault when the
// expression is optional (a filter), and a fault when it is not.
class TExpressionEdit : public QWidget
{
    Q_OBJECT
public:
    using Check = std::function<std::optional<TExprFault>(const QString &)>;

    explicit TExpressionEdit(QWidget *parent = nullptr);

    void setCheck(Check check);
    void setIdentifiers(const QStringList &identifiers);
    void setOptional(bool optional);
    void setPlaceholder(const QString &text);

    QString text() const;
    void setText(const QString &text);
    // Checks the text again (after what it is checked against changed).
    void recheck();
    bool hasFault() const { return !m_fault.isEmpty(); }
    // The fault as shown under the line; empty when there is none.
    QString fault() const { return m_fault; }

    QLineEdit *line() const { return m_line; }
    QListWidget *identifierList() const { return m_list; }

signals:
    // The text changed and was checked.
    void edited();

private:
    void insertIdentifier(const QString &identifier);

    QLineEdit *m_line;
    QLabel *m_faultLabel;
    QListWidget *m_list;
    Check m_check;
    bool m_optional = true;
    QString m_fault;
};
