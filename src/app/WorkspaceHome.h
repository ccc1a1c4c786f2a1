#pragma once

#include <QString>
#include <QStringList>

// A mode's place among the workspaces: its folder below "Workspace" and the prefix of its
// workspace files (the file prefix without its last character is the mode's device name).
struct WorkspaceMode
{
    const char* folder;
    const char* prefix;
};

// The folder the workspace folders ("./Workspace/R75/Live" ...) resolve in: made the
// current directory at start-up. The application keeps them in the user's data folder,
// beside its settings in the user's config folder, as a program installed where users
// cannot write can never keep them beside itself. A launcher may name another folder
// before start-up.
class WorkspaceHome
{
public:
    // The folder set, or else the application's folder in the user's data folder
    // ($XDG_DATA_HOME/<organisation>/<application>).
    static QString folder();
    static void setFolder(const QString& folder);

    // The modes the windows' pages bind, each to its folder and file prefix.
    static constexpr WorkspaceMode R75Mobile{"R75/Mble", "R75_Mble_"};
    static constexpr WorkspaceMode R75Live{"R75/Live", "R75_Live_"};
    static constexpr WorkspaceMode R75Easy{"R75/Tyro", "R75_Tyro_"};
    static constexpr WorkspaceMode R75Pro{"R75/Prof", "R75_Prof_"};
    static constexpr WorkspaceMode ZT40Pro{"ZT40/Prof", "ZT40_Prof_"};
    // The folder a page binds for mode, relative to the current folder
    // ("./Workspace/R75/Live").
    static QString modePath(const WorkspaceMode& mode);

    // Makes the folder and brings over the workspaces kept in programFolder ("Workspace"
    // there, a folder or a link to one; an earlier version kept them there). Each
    // workspace file found in the mode folders there, through links, is copied unless a
    // file of its name is here already, which is kept; nothing beside the program is
    // changed or removed, as several users may share it, and nothing else is read there.
    // What was brought and what was left is logged and remembered in the folder, so that a
    // file is brought once: a workspace removed here does not come back. A file is brought
    // only once that record lists it; a record that cannot be written brings nothing, said in
    // one line at each start. Where the record is damaged, or missing while "Workspace" and
    // the mark of when the record began are here, the workspaces beside the program are taken
    // as brought before and remembered so; where neither the record nor the mark is here,
    // nothing was brought, and they are brought. A file the user may not read, or one
    // that could not be copied otherwise, is tried again at the next start. A "Workspace"
    // here that is a link pointing nowhere is kept, and nothing is copied through it, unless
    // it is the relative link an earlier version moved here (read beside the program, it
    // names the workspaces' folder), which a copy of that folder replaces. The first time,
    // the workspaces are copied whole before they take their place. A copy has the source's
    // permissions less those the user's file mask takes away, with read and write added for
    // its owner. A start broken off at any moment loses nothing: the next start moves in the
    // whole copies it had recorded and copies the others again. Returns the folder, or
    // programFolder when the folder cannot be made or that first copy fails (the
    // workspaces are then used where they are).
    static QString prepare(const QString& programFolder);

    // The mode folders below "Workspace" that the windows' pages keep their files in
    // ("R75/Live", ...).
    static QStringList modeFolders();
    // Whether name is one of the files a page keeps in modeFolder (of any mode folder when
    // it is empty): a workspace of its mode ("R75_Live_<workspace>.ini") or an equalizer's
    // copy of a curve ("<dialog>_EQSourceFile.csv", "<dialog>_EQTargetFile.csv").
    static bool isWorkspaceFile(const QString& name, const QString& modeFolder = QString());
    // Whether name is one an exported workspace is given: it ends with "." and the device
    // name of a mode ("R75_Live").
    static bool isExportFile(const QString& name);
};
