#pragma once

#include "app/WorkspaceSubject.h"

#include <QFont>
#include <QString>

class FieldHeadBase1;

// What the header bars' reports cause: workspace-store operations with the edit mode the
// "AutoSaveWorkspace" setting asks for, the driver's sample rate and buffer size, and the
// import and export dialogs. Shared by the header bars with a workspace selector.
class FieldHeadActions
{
public:
    // SaveAsYouGo (work on the file itself) while "AutoSaveWorkspace" is on, SaveOnRequest
    // (work on a copy) while it is off; read at every call.
    static WorkspaceSubject::EditMode editMode();

    // Carries out one report of a header with a workspace selector. Returns true when the
    // report is for the main window and must go upward unchanged.
    static bool route(FieldHeadBase1* header, const QFont& font, const QString& language, const QString& objectName,
                      const QString& attribute, const QString& value);

    // Hands a chosen sample rate ("SampleRate") or buffer size ("BufferSize") to the driver.
    // Returns false when the driver refused it or the name is neither.
    static bool applyAudioChoice(const QString& objectName, const QString& value);

    static void runImport(FieldHeadBase1* header, const QFont& font, const QString& language);
    // Asks where to export the open workspace (proposing `name`, completed by exportName)
    // and writes it there; a file name given without an extension gets the mode's. A file
    // name whose name (what an import takes it back as) breaks the rule of exportName is
    // asked again, its completion proposed in the same folder. A failed export is shown in
    // a box, with its reason.
    static void runExport(FieldHeadBase1* header, const QFont& font, const QString& language, const QString& name);
    // The name of an export file, without its extension, for a workspace name, by the
    // naming rule of the workspace selector: the characters it refuses are dropped, and so
    // are leading dots (a hidden file, or a folder's name); a name left empty is made up of
    // the date and time as the selector makes one up.
    static QString exportName(const QString& name);
    // A modal box above the header telling that something asked for did not happen; note,
    // when given, says why.
    static void showNotice(FieldHeadBase1* header, const QFont& font, const QString& language, const QString& title,
                           const QString& detail, const QString& note = QString());

    // The selector's typed name could not be used (its workspace file was not written): the
    // selector keeps its list and current name, and a notice with title names the file.
    // After the workspace chosen in header's list was asked to open: where it was not opened
    // (its file cannot be read), the list shows the workspace that stays open; where none of
    // the page's workspaces is open (the page opened with that one), a new one is made and
    // opened, as when none is remembered.
    static void showBoundWorkspace(FieldHeadBase1* header, const QString& chosen);
    static void refuseName(FieldHeadBase1* header, const QFont& font, const QString& language, const QString& name,
                           const QString& title);

    // The workspace file suffix: the store's file prefix without its last character.
    static QString fileSuffix();

    // Whether the current mode has a workspace file of that name, listed or not.
    static bool workspaceExists(const QString& name);
    // Makes the header's selector ask before it uses a name whose file exists.
    static void watchTakenNames(FieldHeadBase1* header);
};
