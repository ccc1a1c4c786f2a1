#pragma once

#include "effects/EffectBase.h"
#include "strips/common/LastSentFloat.h"
#include "strips/common/NamedObservers.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

// An effect block whose values are kept per effect type (noise reduction, reverb): each
// type has its own workspace key for every value. The device holds the state: its reports
// are stored and shown without sending; user actions send what changed; a workspace load
// applies and sends the stored state only while apply-on-load is set. What was last sent
// is remembered per value and type; a value report counts as what the device now holds.
// While the block is bypassed its disabled dials show the values of the type it returns
// to, and those are what a load sends after the type; a value the device reports while the
// block is bypassed belongs to no type and changes neither the dials nor the workspace.
class TypedEffectBlock : public EffectBase, public NamedObservers
{
    Q_OBJECT

public:
    struct Value
    {
        QString attribute;
        QString (*key)(const QString& type);
        double (*saved)(WorkspaceObserver& observer, const QString& type);
        bool whole; // sent as a whole number, else as a float with six significant digits
    };
    struct Table
    {
        QStringList types; // the known types, "Bypass" among them
        QString typeKey;   // also the attribute that carries the type
        QString firstType; // the type before any choice
        bool bypassTakesLastLevel = false;
        QList<Value> values; // in the order they are sent
        QList<std::pair<QString, QVariant>> firstUse;
    };

    ~TypedEffectBlock() override;

    // The first-use value of key in the table, the read fallback of that key as well; 0 for
    // a key the table does not list.
    static double firstUseValue(const Table& table, const QString& key);

    TypedEffectBlock& setApplyOnLoad(bool on);
    bool applyOnLoad() const { return mApplyOnLoad; }
    QString currentType() const { return mCurrentType; }
    QString lastType() const { return mLastType; }

    void pushStateToDevice() override;
    void loadFromWorkspace() override;

protected:
    TypedEffectBlock(const Table& table, const QString& name, QWidget* parent);

    void chooseType(const QString& type);
    void onBypassClicked(bool checked);
    // A device report of the type; with restore the dials show the values kept for it (for
    // "Bypass", those of the type it returns to).
    void reportType(const QString& type, bool restore);
    // A device report of value index for the current type: shown (held to its control's
    // range) and what the control shows stored (as an int when storeWhole); it becomes the
    // value last sent for that type. Taken by no type while bypassed.
    void reportValue(int index, double value, bool storeWhole);
    void userValue(int index, float value);

    virtual void setBypassChecked(bool on) = 0;
    // The dials enabled, or disabled while bypassed.
    virtual void enableDials(bool on) = 0;
    virtual void updateTypeImages(const QString& type) = 0;
    // Sets the control of value index silently, held to its range; returns what it shows.
    virtual double showValue(int index, double value) = 0;

    double savedValue(int index, const QString& type);
    void updateDials(const QString& type, bool restore);
    // The type whose values the dials show and a load sends: the current one, or while
    // bypassed the type the block returns to.
    QString valuesType() const;

    QString mLastType;
    QString mCurrentType;
    bool mApplyOnLoad = true;
    bool mSyncType = true;

private:
    void resetCaches();
    void takeLastLevelForBypass();

    Table mTable;
    QList<QHash<QString, LastSentFloat>> mSent;
};
