/*
 * Joins the per-type effect rule to a widget. User actions and device reports are passed to
 * mEffect, which calls back through the hooks given at construction to update the controls and
 * emit attributes, and which uses this block as its workspace store. A load fills missing keys
 * first, then resets the effect and, with apply-on-load set, applies and sends the stored state.
 */
#include "effects/TypedEffectBlock.h"

#include "strips/common/StripKeys.h"

#include <QScopedValueRollback>

namespace {
using StripKeys::kBypass;
} // namespace

// mEffect keeps a reference to the table, so the table must outlive the block.
TypedEffectBlock::TypedEffectBlock(const Table& table, const QString& name, QWidget* parent)
    : EffectBase(parent),
      mEffect(table, *this,
              {[this](const QString& type) {
                   setBypassChecked(type == kBypass);
                   updateTypeImages(type);
               },
               [this](bool on) { enableDials(on); },
               [this](int index, double value) { return showValue(index, value); },
               [this](const QString& attribute, const QString& value) { emitAttribute(attribute, value); }})
{
    setObserverNames(name);
}

TypedEffectBlock::~TypedEffectBlock() = default;

TypedEffectBlock& TypedEffectBlock::setApplyOnLoad(bool on)
{
    mApplyOnLoad = on;
    return *this;
}

bool TypedEffectBlock::reportFrame(quint16 address, qint32 value)
{
    return mEffect.reportFrame(address, value);
}

void TypedEffectBlock::chooseType(const QString& type)
{
    mEffect.choose(type);
}

void TypedEffectBlock::onBypassClicked(bool checked)
{
    mEffect.bypassClicked(checked);
}

void TypedEffectBlock::reportType(const QString& type, bool restore)
{
    mEffect.report(type, restore);
}

void TypedEffectBlock::reportValue(int index, double value)
{
    mEffect.reportValue(index, value);
}

void TypedEffectBlock::userValue(int index, float value)
{
    // With sending off the value is still shown and stored but not recorded as sent, so a later
    // pushStateToDevice() can pick it up.
    mEffect.userValue(index, value, mSendEnabled);
}

void TypedEffectBlock::pushStateToDevice()
{
    // The type goes first, because sendChanged() compares and sends the values of the type that is
    // then current.
    mEffect.adoptStoredType();
    if (mSendEnabled)
        mEffect.sendChanged();
}

void TypedEffectBlock::loadFromWorkspace()
{
    // The kit's load: marker and first-use values, then the controls; the blocks keep the
    // workspace without "Save_" echoes whatever save-notify says, and send on load only
    // while apply-on-load is set.
    const Table& table = mEffect.table();
    StripLoadPlan plan;
    for (const auto& [key, value] : TypedEffect::firstUseValues(table))
        plan.keys.append(
            {key, value, key == QLatin1String(table.typeKey) ? StripValueType::Text : StripValueType::Float});
    // The order is fixed: beginLoad() resets to Bypass, applyLoad() takes the stored type, and
    // sendLoad() emits that type and its values. Without the last two the effect waits for the
    // device to report its type.
    plan.apply = [this] {
        mEffect.beginLoad();
        if (mApplyOnLoad) {
            mEffect.applyLoad();
            mEffect.sendLoad();
        }
    };
    // The load has sent what it applies.
    plan.pushAtEnd = [] {};
    const QScopedValueRollback<bool> noEchoes(mSaveNotify, false);
    runWorkspaceLoad(plan);
}
