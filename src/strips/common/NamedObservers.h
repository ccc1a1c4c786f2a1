#pragma once

#include "app/AppSettingsObserver.h"
#include "app/WorkspaceObserver.h"
#include "strips/common/StripLoadPlan.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The two observer parts of a strip or section (workspace first, then application
// settings), named together, with the readers every loader uses.
class NamedObservers : public WorkspaceObserver, public AppSettingsObserver
{
public:
    ~NamedObservers() override;

    // Both observer names (the workspace group) become name.
    void setObserverNames(const QString& name);
    QString observerName() const { return mGroupName; }

    // True when the bound workspace's group holds the key named like the group (the
    // first-load marker). No workspace bound, or not registered: false, and nothing is
    // written by asking.
    bool hasWorkspaceMarker() const;
    // True when a workspace is bound for this observer.
    bool hasBoundWorkspace() const;

    // Stored values read by the rules of StoredNumber (a missing key reads as 0).
    int loadInt(const QString& key);
    float loadFloat(const QString& key);
    double loadDouble(const QString& key);
    bool loadBool(const QString& key);
    QString loadText(const QString& key);
    // A stored list as strings; a single stored text reads as a one-element list.
    QStringList loadList(const QString& key);
    // The value of a key by its type.
    QVariant loadTyped(const QString& key, StripValueType type);
};
