#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTranslator>

// Every text of the given translation contexts comes back marked (by default "~text~"), so that a test sees which texts
// were read again after a language change; the others are left to the next translator.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(QList<QByteArray> contexts, QString pattern = QStringLiteral("~%1~"))
        : m_contexts(std::move(contexts)), m_pattern(std::move(pattern))
    {
    }

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (m_contexts.contains(QByteArray(context)))
            return m_pattern.arg(QString::fromUtf8(sourceText));
        return QString();
    }
    bool isEmpty() const override { return false; }

private:
    QList<QByteArray> m_contexts;
    QString m_pattern;
};
