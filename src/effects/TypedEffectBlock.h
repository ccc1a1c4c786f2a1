#pragma once

#include "effects/EffectBase.h"
#include "effects/TypedEffect.h"
#include "strips/common/NamedObservers.h"

#include <QString>

// An effect block of the Mobile page whose values are kept per effect type (noise
// reduction, reverb), on the typed-effect rule (TypedEffect): the device holds the state,
// its reports are stored and shown without sending; user actions send what changed; a
// workspace load applies and sends the stored state only while apply-on-load is set.
class TypedEffectBlock : public EffectBase, public NamedObservers
{
    Q_OBJECT

public:
    using Table = TypedEffect::Table;

    ~TypedEffectBlock() override;

    TypedEffectBlock& setApplyOnLoad(bool on);
    bool applyOnLoad() const { return mApplyOnLoad; }
    QString currentType() const { return mEffect.currentType(); }
    QString lastType() const { return mEffect.lastType(); }
    // A device frame of the effect (its type's or a value's address), as the window's frame
    // table passes it on; false for any other address.
    bool reportFrame(quint16 address, qint32 value);

    // The type the workspace holds, when it is not the current one, becomes current and is
    // sent; then, while sending is on, what differs from what was last sent.
    void pushStateToDevice() override;
    void loadFromWorkspace() override;

protected:
    TypedEffectBlock(const Table& table, const QString& name, QWidget* parent);

    void chooseType(const QString& type);
    void onBypassClicked(bool checked);
    // A device report of the type; with restore the dials show the values kept for it (for
    // "Bypass", those of the type it returns to).
    void reportType(const QString& type, bool restore);
    // A device report of value index for the current type (see TypedEffect).
    void reportValue(int index, double value);
    void userValue(int index, float value);

    virtual void setBypassChecked(bool on) = 0;
    // The dials enabled, or disabled while bypassed.
    virtual void enableDials(bool on) = 0;
    virtual void updateTypeImages(const QString& type) = 0;
    // Sets the control of value index silently, held to its range; returns what it shows.
    virtual double showValue(int index, double value) = 0;

    bool mApplyOnLoad = true;

private:
    TypedEffect mEffect;
};
