#include "effects/TypedEffectBlock.h"

#include "effects/StoredValue.h"
#include "strips/common/StripKeys.h"
#include "strips/common/ValueText.h"

#include <QScopedValueRollback>

#include <cmath>

namespace {
using StripKeys::kBypass;
} // namespace

TypedEffectBlock::TypedEffectBlock(const Table& table, const QString& name, QWidget* parent)
    : EffectBase(parent), mTable(table)
{
    setObserverNames(name);
    resetCaches();
}

TypedEffectBlock::~TypedEffectBlock() = default;

TypedEffectBlock& TypedEffectBlock::setApplyOnLoad(bool on)
{
    mApplyOnLoad = on;
    return *this;
}

void TypedEffectBlock::resetCaches()
{
    mSent.clear();
    for (int i = 0; i < mTable.values.size(); ++i) {
        QHash<QString, LastSentFloat> perType;
        for (const QString& type : mTable.types)
            perType.insert(type, LastSentFloat());
        mSent.append(perType);
    }
}

double TypedEffectBlock::savedValue(int index, const QString& type)
{
    return mTable.values.at(index).saved(*this, type);
}

QString TypedEffectBlock::valuesType() const
{
    return mCurrentType == kBypass ? mLastType : mCurrentType;
}

void TypedEffectBlock::updateDials(const QString& type, bool restore)
{
    enableDials(type != kBypass);
    const QString values = type == kBypass ? mLastType : type;
    if (!restore || values.isEmpty())
        return;
    for (int i = 0; i < mTable.values.size(); ++i)
        showValue(i, savedValue(i, values));
}

void TypedEffectBlock::takeLastLevelForBypass()
{
    if (!mTable.bypassTakesLastLevel || !mTable.types.contains(mLastType))
        return;
    for (int i = 0; i < mTable.values.size(); ++i) {
        const int level = int(savedValue(i, mLastType));
        mSent[i][kBypass].set(level);
        saveValue(mTable.values.at(i).key(kBypass), level);
    }
}

void TypedEffectBlock::chooseType(const QString& type)
{
    setBypassChecked(false);
    if (type != kBypass)
        mLastType = type;
    else
        takeLastLevelForBypass();
    saveValue(mTable.typeKey, type);
    updateDials(type, false);
    mSendEnabled = false;
    pushStateToDevice();
    mSendEnabled = true;
    updateTypeImages(mCurrentType);
}

void TypedEffectBlock::onBypassClicked(bool checked)
{
    chooseType(checked ? kBypass : mLastType);
    setBypassChecked(checked);
}

void TypedEffectBlock::reportType(const QString& type, bool restore)
{
    if (type != kBypass)
        mLastType = type;
    else if (!mLastType.isEmpty())
        takeLastLevelForBypass();
    mCurrentType = type;
    setBypassChecked(type == kBypass);
    saveValue(mTable.typeKey, type);
    updateDials(type, restore);
    updateTypeImages(type);
}

void TypedEffectBlock::reportValue(int index, double value, bool storeWhole)
{
    if (index < 0 || index >= mTable.values.size())
        return;
    if (!std::isfinite(value) || mCurrentType == kBypass)
        return;
    const Value& entry = mTable.values.at(index);
    const QString key = entry.key(mCurrentType);
    const double shown = showValue(index, value);
    if (!key.isEmpty()) {
        if (storeWhole)
            saveValue(key, int(shown));
        else
            saveValue(key, float(shown));
        // What the device reports is what it holds: a later move back to the value last
        // sent must be sent again.
        mSent[index][mCurrentType].set(entry.saved(*this, mCurrentType));
    }
}

void TypedEffectBlock::userValue(int index, float value)
{
    const QString key = mTable.values.at(index).key(mCurrentType);
    if (key.isEmpty())
        return;
    saveValue(key, value);
    mSyncType = false;
    pushStateToDevice();
    mSyncType = true;
}

void TypedEffectBlock::pushStateToDevice()
{
    if (mSyncType) {
        const QString stored = StoredValue::text(*this, mTable.typeKey, kBypass);
        if (stored != mCurrentType) {
            mCurrentType = stored;
            emitAttribute(mTable.typeKey, mCurrentType);
        }
    }
    const QString values = valuesType();
    if (!mSendEnabled || !mTable.types.contains(mCurrentType) || !mTable.types.contains(values))
        return;
    for (int i = 0; i < mTable.values.size(); ++i) {
        const Value& entry = mTable.values.at(i);
        const double value = entry.saved(*this, values);
        if (!mSent[i][mCurrentType].update(value))
            continue;
        emitAttribute(entry.attribute, entry.whole ? QString::number(int(value)) : ValueText::ofNumber(value));
    }
}

double TypedEffectBlock::firstUseValue(const Table& table, const QString& key)
{
    for (const auto& entry : table.firstUse)
        if (entry.first == key)
            return entry.second.toDouble();
    return 0;
}

void TypedEffectBlock::loadFromWorkspace()
{
    // The kit's load: marker and first-use values, then the controls; the blocks keep the
    // workspace without "Save_" echoes whatever save-notify says, and send on load only
    // while apply-on-load is set.
    StripLoadPlan plan;
    for (const auto& entry : mTable.firstUse)
        plan.keys.append({entry.first, entry.second, StripValueType::Float});
    plan.keys.append({mTable.typeKey, kBypass, StripValueType::Text});
    plan.resetLastSent = [this] {
        mLastType = mTable.firstType;
        mCurrentType = kBypass;
        resetCaches();
    };
    plan.apply = [this] {
        setBypassChecked(true);
        updateTypeImages(kBypass);
        updateDials(kBypass, false);
        if (!mApplyOnLoad)
            return;
        const QString stored = StoredValue::text(*this, mTable.typeKey, kBypass);
        if (stored == kBypass)
            mLastType = mTable.firstType;
        reportType(stored, true);
        // The load sends what the dials show, also the level a bypassed block took over.
        resetCaches();
        emitAttribute(mTable.typeKey, mCurrentType);
    };
    plan.pushAtEnd = [this] {
        mSendEnabled = mApplyOnLoad;
        mSyncType = false;
        pushStateToDevice();
        mSendEnabled = true;
        mSyncType = true;
    };
    const QScopedValueRollback<bool> noEchoes(mSaveNotify, false);
    runWorkspaceLoad(plan);
}
