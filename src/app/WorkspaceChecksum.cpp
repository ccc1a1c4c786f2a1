#include "app/WorkspaceChecksum.h"

#include "app/IniText.h"

#include <QCryptographicHash>
#include <QMap>

namespace {
const QString kChecksumGroup = QStringLiteral("ExportCheckSum");
const QString kChecksumName = QStringLiteral("ExportCheckSum");
const QString kChecksumKey = QStringLiteral("ExportCheckSum/ExportCheckSum");
} // namespace

QByteArray WorkspaceChecksum::text(const QVariantMap& values)
{
    // The keys standing directly in each group, by group and then by name; keys outside every
    // group (the ini file's [General] section) count too, so that one added there fails the
    // check: they stand first, under the empty group name, which no real group can have.
    QMap<QString, QMap<QString, QString>> groups;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString& key = it.key();
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        const QString group = slash < 0 ? QString() : key.left(slash);
        const QString name = slash < 0 ? key : key.mid(slash + 1);
        if (name.contains(QLatin1Char('/')) || name == kChecksumName)
            continue;
        groups[group].insert(name, it.value().toString());
    }
    QByteArray text;
    for (auto group = groups.cbegin(); group != groups.cend(); ++group)
        for (auto key = group.value().cbegin(); key != group.value().cend(); ++key)
            text += (group.key() + QLatin1Char('/') + key.key() + QLatin1Char('=') + key.value() + QLatin1Char('\n'))
                        .toUtf8();
    return text;
}

QByteArray WorkspaceChecksum::textOfFile(const QString& path)
{
    // A file that cannot be read (or is not there) gives no text at all, never the text of
    // no values; one with a line that is no ini line, the text of the values around it.
    QVariantMap values;
    if (IniText::readFile(path, &values) != IniText::FileRead::Read)
        return QByteArray();
    const QByteArray made = text(values);
    // Not null, so that an empty file's text is told from none.
    return made.isNull() ? QByteArray("") : made;
}

QString WorkspaceChecksum::digest(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
}

QString WorkspaceChecksum::ofFile(const QString& path)
{
    const QByteArray text = textOfFile(path);
    return text.isNull() ? QString() : digest(text);
}

void WorkspaceChecksum::add(QVariantMap* values)
{
    values->insert(kChecksumKey, digest(text(*values)));
}

void WorkspaceChecksum::drop(QVariantMap* values)
{
    for (auto it = values->begin(); it != values->end();) {
        if (it.key() == kChecksumGroup || it.key().startsWith(kChecksumGroup + QLatin1Char('/')))
            it = values->erase(it);
        else
            ++it;
    }
}

bool WorkspaceChecksum::matches(const QVariantMap& values)
{
    const QVariant stored = values.value(kChecksumKey);
    return stored.isValid() && stored.toString() == digest(text(values));
}
