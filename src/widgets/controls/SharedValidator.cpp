#include "widgets/controls/SharedValidator.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

QRegularExpressionValidator* sharedPatternValidator(const QString& pattern)
{
    // Entries live in the GUI thread only, and so does this table.
    static QHash<QString, QPointer<QRegularExpressionValidator>> validators;
    QPointer<QRegularExpressionValidator>& validator = validators[pattern];
    if (!validator)
        validator = new QRegularExpressionValidator(QRegularExpression(pattern), QCoreApplication::instance());
    return validator;
}

QString workspaceNameRefusedCharacters()
{
    return QStringLiteral("\\*?\"<>|/");
}

QRegularExpressionValidator* workspaceNameValidator()
{
    // Each refused character escaped inside the class, so that none has a meaning there.
    QString refused;
    for (const QChar c : workspaceNameRefusedCharacters())
        refused += QLatin1Char('\\') + c;
    return sharedPatternValidator(QStringLiteral("^[^") + refused + QStringLiteral("]+$"));
}
