#include "sections/FieldHeadActions.h"

#include "app/AppSettingsSubject.h"
#include "app/WorkspaceSubject.h"
#include "device/USBAudioAPI.h"
#include "dialogs/FileChoice.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget7.h"
#include "dialogs/MessageBoxWidget8.h"
#include "platform/FolderAnswer.h"
#include "platform/VerifiedFile.h"
#include "sections/FieldHeadBase1.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/SharedValidator.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

// The reason of a failed write without the file it names first ("cannot write <file>:
// <reason>"), for a notice that names the file already; the whole of why otherwise.
QString reasonBeyondPath(const QString& why, const QString& path)
{
    const QString named = VerifiedFile::writtenPath(path) + QLatin1String(": ");
    const qsizetype at = why.indexOf(named);
    return at < 0 ? why : why.mid(at + named.size());
}

} // namespace

WorkspaceSubject::EditMode FieldHeadActions::editMode()
{
    return AppSettingsSubject::autoSaveWorkspace() ? WorkspaceSubject::EditMode::SaveAsYouGo
                                                   : WorkspaceSubject::EditMode::SaveOnRequest;
}

QString FieldHeadActions::fileSuffix()
{
    QString suffix = WorkspaceSubject::instance().filePrefix();
    suffix.chop(1);
    return suffix;
}

bool FieldHeadActions::workspaceExists(const QString& name)
{
    const WorkspaceSubject& store = WorkspaceSubject::instance();
    if (store.rootFolder().isEmpty() || store.filePrefix().isEmpty())
        return false;
    return QFileInfo::exists(store.workspacePath(name));
}

void FieldHeadActions::watchTakenNames(FieldHeadBase1* header)
{
    header->setWorkspaceNameTaken(&FieldHeadActions::workspaceExists);
}

bool FieldHeadActions::applyAudioChoice(const QString& objectName, const QString& value)
{
    const unsigned number = value.toUInt();
    if (objectName == QLatin1String("SampleRate"))
        return USBAudioAPI::instance().setSampleRateOfActiveDevice(number);
    if (objectName == QLatin1String("BufferSize"))
        return USBAudioAPI::instance().setBufferSizeOfActiveDevice(number);
    return false;
}

bool FieldHeadActions::route(FieldHeadBase1* header, const QFont& font, const QString& language,
                             const QString& objectName, const QString& attribute, const QString& value)
{
    WorkspaceSubject& store = WorkspaceSubject::instance();
    if (objectName == QLatin1String("Workspace")) {
        if (attribute == QLatin1String("ItemChanged")) {
            store.modifyWorkspace(value, editMode());
            showBoundWorkspace(header, value);
        } else if (attribute == QLatin1String("RemoveItem")) {
            store.removeWorkspace(value);
        } else if (attribute == QLatin1String("RestoreDefault")) {
            // The open workspace is cleared in place. A different name comes from overwriting an
            // existing workspace while creating a new one: that one starts afresh instead, and
            // the open workspace keeps its values. An overwrite that cannot be written is
            // refused as a failed Save as is: nothing is opened, and the user is told.
            if (store.isBound() && store.filePath() == store.workspacePath(value)) {
                store.clearWorkspace();
            } else if (!store.overwriteWorkspace(value)) {
                refuseName(header, font, language, value,
                           language == QLatin1String("Chinese") ? QStringLiteral("覆盖失败")
                                                                : QStringLiteral("Overwrite failed"));
                return false;
            }
            store.modifyWorkspace(value, editMode());
        } else if (attribute == QLatin1String("NewItem")) {
            store.createWorkspace(value);
        } else if (attribute == QLatin1String("ItemSaveAs")) {
            // A copy that was not written is not opened: the open workspace stays, with its
            // values, and the list stays as it was.
            if (!store.workspaceSaveAs(value))
                refuseName(header, font, language, value,
                           language == QLatin1String("Chinese") ? QStringLiteral("另存为失败")
                                                                : QStringLiteral("Save as failed"));
        } else if (attribute == QLatin1String("Import")) {
            runImport(header, font, language);
        } else if (attribute == QLatin1String("Export")) {
            runExport(header, font, language, value);
        }
        return false;
    }
    if ((objectName == QLatin1String("SampleRate") || objectName == QLatin1String("BufferSize")) &&
        attribute == QLatin1String("ItemChanged")) {
        if (!applyAudioChoice(objectName, value) && header) {
            // The driver kept its value, and its poller reports only changes: show its value again.
            USBAudioAPI& api = USBAudioAPI::instance();
            if (objectName == QLatin1String("SampleRate"))
                header->setSampleRateList(api.getSampleRateOfActiveDeviceSupported(),
                                          api.getSampleRateOfActiveDevice());
            else
                header->setBufferSizeList(api.getBufferSizeOfActiveDeviceSupported(),
                                          api.getBufferSizeOfActiveDevice());
        }
        return false;
    }
    if (objectName == QLatin1String("WorkspaceSave") && attribute == QLatin1String("Clicked")) {
        store.saveWorkspace();
        return false;
    }
    return (objectName == QLatin1String("WorkspaceDownload") || objectName == QLatin1String("SystemSettings")) &&
           attribute == QLatin1String("Clicked");
}

void FieldHeadActions::showBoundWorkspace(FieldHeadBase1* header, const QString& chosen)
{
    // A workspace whose file is there but cannot be read is not opened (the store tells why):
    // the list shows again the workspace that stays open.
    WorkspaceSubject& store = WorkspaceSubject::instance();
    const QString chosenPath = store.workspacePath(chosen);
    if (!header || !QFileInfo::exists(chosenPath) ||
        (store.isBound() && QFileInfo(store.filePath()) == QFileInfo(chosenPath)))
        return;
    const QString bound = QFileInfo(store.filePath()).completeBaseName();
    if (store.isBound() && QFileInfo(store.filePath()).absolutePath() == QFileInfo(chosenPath).absolutePath() &&
        bound.startsWith(store.filePrefix())) {
        header->setWorkspaceList(store.listWorkspaces(), bound.mid(store.filePrefix().size()));
        return;
    }
    // No workspace of the page stays open (the page opened with its remembered workspace):
    // the page opens a new one, as it does when none is remembered, and the list shows it.
    header->setWorkspaceList(store.listWorkspaces(), QString());
}

void FieldHeadActions::refuseName(FieldHeadBase1* header, const QFont& font, const QString& language,
                                  const QString& name, const QString& title)
{
    if (header)
        header->refuseWorkspaceName();
    showNotice(
        header, font, language, title,
        QDir::toNativeSeparators(QFileInfo(WorkspaceSubject::instance().workspacePath(name)).absoluteFilePath()));
}

void FieldHeadActions::runImport(FieldHeadBase1* header, const QFont& font, const QString& language)
{
    auto* body = new MessageBoxWidget7();
    QFont limit = font;
    limit.setPointSize(9);
    body->setFont(font)->setLanguage(language)->setFileSuffix(fileSuffix())->setNameLimit(limit, 127);
    QPointer<MessageBoxS3M1> box = FieldHeadBase1::makeBox(body, header, font);
    QPointer<FieldHeadBase1> owner(header);
    QObject::connect(body, &MessageBoxWidget7::attributeChanged, box,
                     [box, body, owner, language](QString, QString attribute, QString) {
                         if (!box)
                             return;
                         if (attribute == QLatin1String("Cancel")) {
                             box->done(1);
                             return;
                         }
                         if (attribute != QLatin1String("Import"))
                             return;
                         // Path and name are taken from their own fields, so either may hold any
                         // character the other would be split at.
                         const QString path = body->filePath();
                         const QString name = body->workspaceName();
                         WorkspaceSubject& store = WorkspaceSubject::instance();
                         if (!store.verifyChecksum(path)) {
                             if (language == QLatin1String("English"))
                                 body->setMessage(QStringLiteral("File verification failed"));
                             else if (language == QLatin1String("Chinese"))
                                 body->setMessage(QStringLiteral("校验文件失败"));
                             return;
                         }
                         if (store.listWorkspaces().contains(name, Qt::CaseSensitive)) {
                             if (language == QLatin1String("English"))
                                 body->setMessage(QStringLiteral("Workspace already exists"));
                             else if (language == QLatin1String("Chinese"))
                                 body->setMessage(QStringLiteral("工作区已存在"));
                             return;
                         }
                         // A failed copy leaves the list, the open workspace and its edits as
                         // they were: refreshing the list now would open another workspace.
                         if (!store.importWorkspace(path, name)) {
                             if (language == QLatin1String("English"))
                                 body->setMessage(QStringLiteral("Import failed"));
                             else if (language == QLatin1String("Chinese"))
                                 body->setMessage(QStringLiteral("导入失败"));
                             return;
                         }
                         if (owner)
                             owner->setWorkspaceList(store.listWorkspaces(), name);
                         if (box)
                             box->done(1);
                     });
    box->exec();
    if (box)
        box->deleteLater();
}

void FieldHeadActions::runExport(FieldHeadBase1* header, const QFont& font, const QString& language,
                                 const QString& name)
{
    const bool chinese = language == QLatin1String("Chinese");
    const QString caption = chinese ? QStringLiteral("保存工作区文件") : QStringLiteral("Save Workspace File");
    const QString suffix = fileSuffix();
    const QString filter = QStringLiteral("Workspace Files (*.") + suffix + QLatin1Char(')');
    const QString extension = QLatin1Char('.') + suffix;
    // A name ending with the extension keeps it as its own: the file gets it once more.
    const auto proposal = [&extension](const QString& fileName) {
        return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName + extension : fileName;
    };
    QPointer<FieldHeadBase1> owner(header);
    QString path;
    for (QString start = proposal(exportName(name));;) {
        path = FileChoice::saveFile(nullptr, caption, start, filter, suffix);
        if (path.isEmpty())
            return;
        // What an import takes the file back as.
        const QFileInfo chosen(path);
        QString taken = chosen.fileName();
        if (taken.endsWith(extension))
            taken.chop(extension.size());
        const QString completed = exportName(taken);
        if (completed == taken)
            break;
        start = chosen.absolutePath() + QLatin1Char('/') + proposal(completed);
    }
    // The chosen folder is looked at off this thread first, within a bound: one on a share that
    // has stopped answering would hold the window in the write. It is not written to then.
    QString why;
    const QString folder = QFileInfo(path).absolutePath();
    if (FolderAnswer::ask({folder}, FolderAnswer::LookBound).constFirst() == FolderAnswer::NoAnswer) {
        why = QStringLiteral("the folder %1 did not answer within %2 ms")
                  .arg(QDir::toNativeSeparators(folder))
                  .arg(FolderAnswer::LookBound.count());
        qWarning().noquote() << "FieldHeadActions::runExport //" + why;
    } else if (WorkspaceSubject::instance().exportWorkspace(path, QString(), &why))
        return;
    // The header may have gone with its page while the file dialog was open.
    if (header && !owner)
        return;
    showNotice(owner, font, language, chinese ? QStringLiteral("导出失败") : QStringLiteral("Export failed"), path,
               reasonBeyondPath(why, path));
}

QString FieldHeadActions::exportName(const QString& name)
{
    const QString refused = workspaceNameRefusedCharacters();
    QString kept;
    for (const QChar c : name) {
        if (!refused.contains(c))
            kept += c;
    }
    qsizetype dots = 0;
    while (dots < kept.size() && kept.at(dots) == QLatin1Char('.'))
        ++dots;
    kept.remove(0, dots);
    return kept.isEmpty() ? ComboBoxS1M1::madeUpName() : kept;
}

void FieldHeadActions::showNotice(FieldHeadBase1* header, const QFont& font, const QString& language,
                                  const QString& title, const QString& detail, const QString& note)
{
    auto* body = new MessageBoxWidget8();
    body->setFont(font)->setLanguage(language)->setTitle(title)->setDetail(detail)->setNote(note);
    QPointer<MessageBoxS3M1> box = FieldHeadBase1::makeBox(body, header, font);
    QObject::connect(body, &MessageBoxWidget8::attributeChanged, box, [box](QString, QString attribute, QString) {
        if (box && attribute == QLatin1String("Ok"))
            box->done(1);
    });
    box->exec();
    if (box)
        box->deleteLater();
}
