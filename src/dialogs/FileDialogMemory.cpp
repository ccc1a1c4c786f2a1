#include "dialogs/FileDialogMemory.h"

#include "platform/FolderAnswer.h"

#include <QDebug>
#include <QDir>
#include <QHash>
#include <QSettings>
#include <QStringList>
#include <QUrl>

namespace {

// The toolkit keeps its dialogs' settings under its own name, for every program of the user.
const char* const kToolkitName = "QtProject";
const char* const kLastVisitedKey = "FileDialog/lastVisited";
const char* const kShortcutsKey = "FileDialog/shortcuts";
const char* const kHistoryKey = "FileDialog/history";

// The local folder a remembered entry names; empty for any other kind (the side bar's
// "Computer" is "file:" with no folder).
QString rememberedFolder(const QString& entry)
{
    const QUrl url(entry);
    if (!url.isLocalFile() || url.toLocalFile().isEmpty())
        return {};
    return QDir::cleanPath(url.toLocalFile());
}

// Splits entries into those kept and those left out (with their places), leaving out the
// ones whose folder did not answer.
QStringList keepAnswering(const QStringList& entries, const QHash<QString, FolderAnswer::Answer>& answers,
                          QList<QPair<int, QString>>* leftOut)
{
    QStringList kept;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString folder = rememberedFolder(entries.at(i));
        if (!folder.isEmpty() && answers.value(folder, FolderAnswer::Folder) == FolderAnswer::NoAnswer)
            leftOut->append({int(i), entries.at(i)});
        else
            kept.append(entries.at(i));
    }
    return kept;
}

// Puts each entry left out back at the place it held, unless the list holds it again.
void putBack(QStringList* entries, const QList<QPair<int, QString>>& leftOut)
{
    for (const auto& [place, entry] : leftOut) {
        if (!entries->contains(entry))
            entries->insert(qBound(qsizetype(0), qsizetype(place), entries->size()), entry);
    }
}

} // namespace

FileDialogMemory FileDialogMemory::prepare(const QString& folder)
{
    QSettings settings(QSettings::UserScope, QLatin1String(kToolkitName));
    const QStringList shortcuts = settings.value(QLatin1String(kShortcutsKey)).toStringList();
    const QStringList history = settings.value(QLatin1String(kHistoryKey)).toStringList();

    QStringList folders;
    for (const QString& entry : shortcuts + history) {
        const QString remembered = rememberedFolder(entry);
        if (!remembered.isEmpty() && !folders.contains(remembered))
            folders.append(remembered);
    }
    const QList<FolderAnswer::Answer> answers = FolderAnswer::ask(folders, FolderAnswer::DialogBound);
    QHash<QString, FolderAnswer::Answer> answerOf;
    for (qsizetype i = 0; i < folders.size(); ++i)
        answerOf.insert(folders.at(i), answers.at(i));

    FileDialogMemory memory;
    // Sets key for the dialog, keeping what it held for reinstate.
    const auto change = [&settings, &memory](const char* key, const QVariant& value) {
        const QString name = QLatin1String(key);
        memory.mChanged.append({name, settings.contains(name) ? settings.value(name) : QVariant()});
        settings.setValue(name, value);
    };
    const QStringList keptShortcuts = keepAnswering(shortcuts, answerOf, &memory.mShortcuts);
    const QStringList keptHistory = keepAnswering(history, answerOf, &memory.mHistory);
    if (!memory.mShortcuts.isEmpty())
        change(kShortcutsKey, keptShortcuts);
    if (!memory.mHistory.isEmpty())
        change(kHistoryKey, keptHistory);
    // The dialog goes to the remembered folder first: it is the one it starts in.
    const QString visited = QUrl::fromLocalFile(folder).toString();
    if (settings.value(QLatin1String(kLastVisitedKey)).toString() != visited)
        change(kLastVisitedKey, visited);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning().noquote() << "FileDialogMemory::prepare //cannot write" << settings.fileName();

    const QStringList left = memory.leftOut();
    if (!left.isEmpty())
        qWarning().noquote() << "FileDialogMemory::prepare //left out of the file dialog, as they did not answer within"
                             << FolderAnswer::DialogBound.count() << "ms:" << left.join(QLatin1String(", "));
    return memory;
}

void FileDialogMemory::reinstate() const
{
    if (mChanged.isEmpty())
        return;
    QSettings settings(QSettings::UserScope, QLatin1String(kToolkitName));
    for (const auto& [key, value] : mChanged) {
        if (value.isValid())
            settings.setValue(key, value);
        else
            settings.remove(key);
    }
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning().noquote() << "FileDialogMemory::reinstate //cannot write" << settings.fileName();
}

void FileDialogMemory::restore(const QString& endedIn) const
{
    QSettings settings(QSettings::UserScope, QLatin1String(kToolkitName));
    QStringList shortcuts = settings.value(QLatin1String(kShortcutsKey)).toStringList();
    putBack(&shortcuts, mShortcuts);
    if (!mShortcuts.isEmpty())
        settings.setValue(QLatin1String(kShortcutsKey), shortcuts);

    // The dialog was taken out of its folder as it ended (see FileChoiceDialog), so the
    // toolkit wrote an empty folder where it keeps the last one: the folder it ended in is
    // written in its place, as the last of the recent folders and as the folder last visited.
    const QString ended = endedIn.isEmpty() ? QString() : QUrl::fromLocalFile(endedIn).toString();
    QStringList history = settings.value(QLatin1String(kHistoryKey)).toStringList();
    const QStringList written = history;
    history.removeAll(QString());
    if (!ended.isEmpty() && !history.contains(ended))
        history.append(ended);
    putBack(&history, mHistory);
    if (history != written)
        settings.setValue(QLatin1String(kHistoryKey), history);
    if (!ended.isEmpty() && settings.value(QLatin1String(kLastVisitedKey)).toString() != ended)
        settings.setValue(QLatin1String(kLastVisitedKey), ended);
}

QString FileDialogMemory::lastVisited()
{
    const QSettings settings(QSettings::UserScope, QLatin1String(kToolkitName));
    return rememberedFolder(settings.value(QLatin1String(kLastVisitedKey)).toString());
}

QStringList FileDialogMemory::leftOut() const
{
    QStringList folders;
    for (const auto& entries : {mShortcuts, mHistory})
        for (const auto& entry : entries) {
            const QString folder = rememberedFolder(entry.second);
            if (!folders.contains(folder))
                folders.append(folder);
        }
    return folders;
}
