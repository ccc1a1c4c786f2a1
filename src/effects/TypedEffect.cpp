#include "effects/TypedEffect.h"

#include "app/WorkspaceObserver.h"
#include "effects/StoredValue.h"
#include "strips/common/StripKeys.h"
#include "strips/common/ValueText.h"

#include <cmath>

namespace {
using StripKeys::kBypass;
} // namespace

TypedEffect::TypedEffect(const Table& table, WorkspaceObserver& store, View view)
    : mTable(table), mStore(store), mView(std::move(view)), mLastType(table.firstType)
{
    resetSent();
}

double TypedEffect::firstUseValue(const Table& table, const QString& key)
{
    for (const auto& entry : table.firstUse)
        if (entry.first == key)
            return entry.second.toDouble();
    return 0;
}

QString TypedEffect::valuesType() const
{
    return mCurrentType == kBypass ? mLastType : mCurrentType;
}

QString TypedEffect::storedType() const
{
    return StoredValue::text(mStore, mTable.typeKey, kBypass);
}

double TypedEffect::savedValue(int index, const QString& type) const
{
    return mTable.values.at(index).saved(mStore, type);
}

void TypedEffect::resetSent()
{
    mSent.clear();
    for (int i = 0; i < mTable.values.size(); ++i) {
        QHash<QString, LastSentFloat> perType;
        for (const QString& type : mTable.types)
            perType.insert(type, LastSentFloat());
        mSent.append(perType);
    }
}

void TypedEffect::save(const QString& key, Store store, double value)
{
    switch (store) {
    case Store::Int:
        mStore.saveValue(key, StoredValue::whole(value));
        break;
    case Store::Float:
        mStore.saveValue(key, float(value));
        break;
    case Store::Double:
        mStore.saveValue(key, value);
        break;
    }
}

void TypedEffect::takeLastValuesForBypass()
{
    if (!mTable.bypassTakesLastValues || !hasKeys(mLastType))
        return;
    for (int i = 0; i < mTable.values.size(); ++i) {
        const Value& entry = mTable.values.at(i);
        const double value = entry.saved(mStore, mLastType);
        mSent[i][kBypass].set(value);
        save(entry.key(kBypass), entry.taken, value);
    }
}

void TypedEffect::keepLastType()
{
    if (mTable.lastTypeKey.isEmpty() || !hasKeys(mLastType))
        return;
    if (StoredValue::text(mStore, mTable.lastTypeKey, QString()) != mLastType)
        mStore.saveValue(mTable.lastTypeKey, mLastType);
}

void TypedEffect::showValues(const QString& type)
{
    for (int i = 0; i < mTable.values.size(); ++i) {
        const Value& entry = mTable.values.at(i);
        const double saved = entry.saved(mStore, type);
        const double shown = mView.showValue(i, saved);
        // A stored value beyond its control is kept as the control holds it, which is also
        // what is sent.
        if (float(shown) != float(saved))
            save(entry.key(type), entry.taken, shown);
    }
}

void TypedEffect::takeType(const QString& type, bool restore)
{
    mAwaitingType = false;
    mEarlyValues.clear();
    if (type != kBypass)
        mLastType = type;
    mCurrentType = type;
    mStore.saveValue(mTable.typeKey, type);
    mView.showType(type);
    mView.enableDials(type != kBypass);
    const QString values = valuesType();
    if (restore && hasKeys(values))
        showValues(values);
    // After the values are shown: Bypass takes them over as its control holds them.
    if (type == kBypass)
        takeLastValuesForBypass();
}

void TypedEffect::choose(const QString& type)
{
    if (type == mCurrentType)
        return;
    // As a load does: the dials show the values kept for the type, and the device, which
    // holds one value of each kind, receives them after the type. Bypass only turns the
    // effect off: the device keeps the values of the type it returns to, which the dials
    // already show.
    takeType(type, true);
    mView.emitAttribute(mTable.typeKey, type);
    if (type != kBypass)
        sendAll();
    else
        keepLastType();
}

void TypedEffect::bypassClicked(bool on)
{
    const QString type = on ? kBypass : mLastType;
    // Clicked into the state it is in: the button shows that state again.
    if (type == mCurrentType)
        mView.showType(mCurrentType);
    else
        choose(type);
}

void TypedEffect::report(const QString& type, bool restore)
{
    const QHash<int, double> early = std::exchange(mEarlyValues, {});
    takeType(type, restore);
    if (type == kBypass) {
        keepLastType();
        return;
    }
    // The values the device reported before this type are its values.
    for (int i = 0; i < mTable.values.size(); ++i)
        if (early.contains(i))
            takeValue(i, early.value(i));
}

void TypedEffect::reportValue(int index, double value)
{
    if (index < 0 || index >= mTable.values.size() || !std::isfinite(value))
        return;
    if (mAwaitingType)
        mEarlyValues.insert(index, value);
    else if (mCurrentType != kBypass)
        takeValue(index, value);
}

void TypedEffect::takeValue(int index, double value)
{
    const Value& entry = mTable.values.at(index);
    const QString key = entry.key(mCurrentType);
    const double shown = mView.showValue(index, value);
    if (key.isEmpty())
        return;
    save(key, entry.taken, shown);
    // What the device reports is what it holds: a later move back to the value last sent
    // must be sent again.
    mSent[index][mCurrentType].set(entry.saved(mStore, mCurrentType));
}

void TypedEffect::userValue(int index, double value, bool send)
{
    if (index < 0 || index >= mTable.values.size() || !std::isfinite(value))
        return;
    const Value& entry = mTable.values.at(index);
    const QString key = entry.key(mCurrentType);
    if (key.isEmpty())
        return;
    const double shown = mView.showValue(index, value);
    save(key, entry.moved, shown);
    const double stored = entry.saved(mStore, mCurrentType);
    if (send && mSent[index][mCurrentType].update(stored))
        sendValue(index, stored);
}

void TypedEffect::sendValue(int index, double value)
{
    const Value& entry = mTable.values.at(index);
    mView.emitAttribute(entry.attribute,
                        entry.whole ? QString::number(StoredValue::whole(value)) : ValueText::ofNumber(value));
}

void TypedEffect::sendValues(bool onlyChanged)
{
    const QString values = valuesType();
    if (!hasKeys(mCurrentType) || !hasKeys(values))
        return;
    for (int i = 0; i < mTable.values.size(); ++i) {
        const double value = savedValue(i, values);
        LastSentFloat& sent = mSent[i][mCurrentType];
        if (!onlyChanged)
            sent.set(value);
        else if (!sent.update(value))
            continue;
        sendValue(i, value);
    }
}

void TypedEffect::sendAll()
{
    sendValues(false);
}

void TypedEffect::sendChanged()
{
    sendValues(true);
}

void TypedEffect::adoptStoredType()
{
    const QString stored = storedType();
    if (stored == mCurrentType)
        return;
    // As a load applies it: shown with its values, which the caller sends after the type.
    takeType(stored, true);
    mView.emitAttribute(mTable.typeKey, mCurrentType);
}

void TypedEffect::beginLoad()
{
    const QString kept =
        mTable.lastTypeKey.isEmpty() ? QString() : StoredValue::text(mStore, mTable.lastTypeKey, QString());
    mLastType = hasKeys(kept) && kept != kBypass ? kept : mTable.firstType;
    mCurrentType = kBypass;
    // Until the load applies a type or the device reports one.
    mAwaitingType = true;
    mEarlyValues.clear();
    resetSent();
    mView.showType(kBypass);
    mView.enableDials(false);
    // Bypassed until the load applies a type or the device reports one: the disabled dials
    // show the values of the type Bypass returns to, as this workspace keeps them, never
    // what they showed for another workspace or at construction. Nothing is stored here.
    if (hasKeys(mLastType))
        for (int i = 0; i < mTable.values.size(); ++i)
            mView.showValue(i, savedValue(i, mLastType));
}

void TypedEffect::applyLoad()
{
    takeType(storedType(), true);
}

void TypedEffect::sendLoad()
{
    // The load sends the type, then what the dials show, also the values a bypassed effect
    // took over.
    resetSent();
    mView.emitAttribute(mTable.typeKey, mCurrentType);
    sendAll();
}
