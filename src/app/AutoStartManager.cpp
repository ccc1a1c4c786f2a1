#include "app/AutoStartManager.h"

#include "app/AppSettingsSubject.h"
#include "platform/VerifiedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtDebug>

namespace {

QString entryFileName()
{
    QString name = QCoreApplication::applicationName().toLower();
    QString id;
    for (const QChar c : name)
        id.append(c.isLetterOrNumber() ? c : QLatin1Char('-'));
    if (id.isEmpty())
        id = QStringLiteral("application");
    return id + QStringLiteral(".desktop");
}

// Escapes a value of type string: backslash and control characters.
QString escapeString(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

AutoStartManager& AutoStartManager::instance()
{
    static AutoStartManager manager;
    return manager;
}

AutoStartManager::AutoStartManager()
{
    connect(&AppSettingsSubject::instance(), &AppSettingsSubject::settingsSaved, this, [this] {
        if (mUnwritten)
            mUnwritten = !writeEntry();
    });
}

QString AutoStartManager::entryPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/autostart/") + entryFileName();
}

QString AutoStartManager::execValue(const QString& programPath)
{
    // Inside a quoted argument, ", `, $ and \ are escaped with a backslash; % starts a
    // field code and is doubled. The string-level escaping is applied on top.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return escapeString(quoted);
}

void AutoStartManager::setAutoStart(bool on)
{
    // A run on the default settings, because the settings file is there but could not be
    // read, leaves the entry as it is: it follows the user's setting, which that file holds,
    // and nothing of this run's settings is kept.
    if (!AppSettingsSubject::readFailure().isEmpty()) {
        mUnwritten = false;
        if (!mUnreadSettingsTold)
            qWarning().noquote() << "AutoStartManager::setAutoStart //the settings could not be read: the auto-start"
                                 << "entry" << entryPath() << "is neither written nor removed in this run";
        mUnreadSettingsTold = true;
        return;
    }
    if (!on) {
        mUnwritten = false;
        QFile::remove(entryPath());
        return;
    }
    mUnwritten = !writeEntry();
    // The settings are written again at the end of the run at the latest, and the entry
    // with them.
    if (mUnwritten)
        AppSettingsSubject::requestWrite();
}

bool AutoStartManager::writeEntry()
{
    const QString path = entryPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning().noquote() << "AutoStartManager::setAutoStart //cannot save" << path << ": its folder cannot be made";
        return false;
    }
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    QString entry;
    entry += QStringLiteral("[Desktop Entry]\n");
    entry += QStringLiteral("Type=Application\n");
    entry += QStringLiteral("Name=") + escapeString(QCoreApplication::applicationName()) + QLatin1Char('\n');
    entry += QStringLiteral("Exec=") + execValue(program) + QLatin1Char('\n');
    entry += QStringLiteral("Terminal=false\n");
    entry += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    QString why;
    if (!VerifiedFile::replace(path, entry.toUtf8(), &why)) {
        qWarning().noquote() << "AutoStartManager::setAutoStart //cannot save" << why;
        return false;
    }
    return true;
}
