#pragma once

#include <QString>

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

    // Makes the folder and, the first time, brings over the workspaces an earlier version
    // kept in programFolder ("Workspace" there): moved, or copied where they cannot be
    // moved. Returns the folder, or programFolder when the folder cannot be made or the
    // earlier workspaces cannot be brought over (they are then used where they are).
    static QString prepare(const QString& programFolder);
};
