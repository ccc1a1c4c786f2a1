#include "effects/TypedEffect.h"

#include "app/WorkspaceObserver.h"
#include "effects/StoredValue.h"
#include "strips/common/ValueText.h"

#include <cmath>

TypedEffect::TypedEffect(const Table& table, WorkspaceObserver& store, View view)
    : mTable(table), mStore(store), mView(std::move(view)), mLastType(table.firstTypeName())
{
    resetSent();
}

std::optional<QVariant> TypedEffect::stored(WorkspaceObserver& observer, const QString& key)
{
    if (key.isEmpty() || observer.marker(key) == WorkspaceObserver::Marker::Unbound)
        return std::nullopt;
    const QVariant value = observer.loadValue(key);
    if (!value.isValid())
        return std::nullopt;
    return value;
}

double TypedEffect::savedValue(const Table& table, WorkspaceObserver& observer, int index, const QString& type)
{
    if (index < 0 || index >= int(table.valueCount) || !table.hasType(type))
        return 0;
    const auto i = std::size_t(index);
    double value = table.missingReadsFirstUse ? table.firstUse(i, type) : 0.0;
    if (const std::optional<QVariant> kept = stored(observer, table.key(i, type))) {
        bool ok = false;
        const double number = kept->toDouble(&ok);
        if (ok && std::isfinite(number))
            value = number;
    }
    switch (table.values[i].number) {
    case Table::Number::Whole:
        return StoredValue::whole(double(float(value)));
    case Table::Number::Float:
        return double(float(value));
    case Table::Number::Double:
        break;
    }
    return value;
}

QList<std::pair<QString, QVariant>> TypedEffect::firstUseValues(const Table& table)
{
    QList<std::pair<QString, QVariant>> list{{QLatin1String(table.typeKey), table.bypassName()}};
    for (std::size_t t = 0; t < table.typeCount; ++t) {
        if (!table.types[t].offered)
            continue;
        for (std::size_t v = 0; v < table.valueCount; ++v)
            list.append({table.key(v, table.typeName(t)), table.values[v].firstUse[t]});
    }
    return list;
}

std::optional<QString> TypedEffect::storedText(const QString& key) const
{
    if (const std::optional<QVariant> kept = stored(mStore, key))
        return kept->toString();
    return std::nullopt;
}

QString TypedEffect::valuesType() const
{
    return mCurrentType == bypass() ? mLastType : mCurrentType;
}

QString TypedEffect::storedType() const
{
    return storedText(QLatin1String(mTable.typeKey)).value_or(bypass());
}

double TypedEffect::savedValue(int index, const QString& type) const
{
    return savedValue(mTable, mStore, index, type);
}

void TypedEffect::resetSent()
{
    mSent.clear();
    for (int i = 0; i < valueCount(); ++i) {
        QHash<QString, LastSentFloat> perType;
        for (std::size_t t = 0; t < mTable.typeCount; ++t)
            perType.insert(mTable.typeName(t), LastSentFloat());
        mSent.append(perType);
    }
}

void TypedEffect::save(const QString& key, Table::Store store, double value)
{
    switch (store) {
    case Table::Store::Int:
        mStore.saveValue(key, StoredValue::whole(value));
        break;
    case Table::Store::Float:
        mStore.saveValue(key, float(value));
        break;
    case Table::Store::Double:
        mStore.saveValue(key, value);
        break;
    }
}

void TypedEffect::takeLastValuesForBypass()
{
    if (!mTable.bypassTakesLastValues || !hasKeys(mLastType))
        return;
    for (int i = 0; i < valueCount(); ++i) {
        const double value = savedValue(i, mLastType);
        mSent[i][bypass()].set(value);
        save(key(i, bypass()), mTable.values[std::size_t(i)].taken, value);
    }
}

void TypedEffect::keepLastType()
{
    const QString lastTypeKey = QLatin1String(mTable.lastTypeKey);
    if (lastTypeKey.isEmpty() || !hasKeys(mLastType))
        return;
    if (storedText(lastTypeKey) != mLastType)
        mStore.saveValue(lastTypeKey, mLastType);
}

void TypedEffect::showValues(const QString& type)
{
    for (int i = 0; i < valueCount(); ++i) {
        const double saved = savedValue(i, type);
        const double shown = mView.showValue(i, saved);
        // A stored value beyond its control is kept as the control holds it, which is also
        // what is sent.
        if (float(shown) != float(saved))
            save(key(i, type), mTable.values[std::size_t(i)].taken, shown);
    }
}

void TypedEffect::takeType(const QString& type, bool restore)
{
    mAwaitingType = false;
    mEarlyValues.clear();
    if (type != bypass())
        mLastType = type;
    mCurrentType = type;
    mStore.saveValue(QLatin1String(mTable.typeKey), type);
    mView.showType(type);
    mView.enableDials(type != bypass());
    const QString values = valuesType();
    if (restore && hasKeys(values))
        showValues(values);
    // After the values are shown: Bypass takes them over as its control holds them.
    if (type == bypass())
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
    mView.emitAttribute(QLatin1String(mTable.typeKey), type);
    if (type != bypass())
        sendAll();
    else
        keepLastType();
}

void TypedEffect::bypassClicked(bool on)
{
    const QString type = on ? bypass() : mLastType;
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
    if (type == bypass()) {
        keepLastType();
        return;
    }
    // The values the device reported before this type are its values.
    for (int i = 0; i < valueCount(); ++i)
        if (early.contains(i))
            takeValue(i, early.value(i));
}

void TypedEffect::reportValue(int index, double value)
{
    if (index < 0 || index >= valueCount() || !std::isfinite(value))
        return;
    if (mAwaitingType)
        mEarlyValues.insert(index, value);
    else if (mCurrentType != bypass())
        takeValue(index, value);
}

bool TypedEffect::reportFrame(quint16 address, qint32 value)
{
    if (address == mTable.typeAddress) {
        report(mTable.typeOfCode(value), true);
        return true;
    }
    const int index = mTable.valueAt(address);
    if (index < 0)
        return false;
    reportValue(index, double(value) / mTable.values[std::size_t(index)].deviceScale);
    return true;
}

void TypedEffect::takeValue(int index, double value)
{
    const QString valueKey = key(index, mCurrentType);
    const double shown = mView.showValue(index, value);
    if (valueKey.isEmpty())
        return;
    save(valueKey, mTable.values[std::size_t(index)].taken, shown);
    // What the device reports is what it holds: a later move back to the value last sent
    // must be sent again.
    mSent[index][mCurrentType].set(savedValue(index, mCurrentType));
}

void TypedEffect::userValue(int index, double value, bool send)
{
    if (index < 0 || index >= valueCount() || !std::isfinite(value))
        return;
    const QString valueKey = key(index, mCurrentType);
    if (valueKey.isEmpty())
        return;
    const double shown = mView.showValue(index, value);
    save(valueKey, mTable.values[std::size_t(index)].moved, shown);
    const double stored = savedValue(index, mCurrentType);
    if (send && mSent[index][mCurrentType].update(stored))
        sendValue(index, stored);
}

void TypedEffect::sendValue(int index, double value)
{
    const Table::Value& entry = mTable.values[std::size_t(index)];
    mView.emitAttribute(QLatin1String(entry.attribute), entry.number == Table::Number::Whole
                                                            ? QString::number(StoredValue::whole(value))
                                                            : ValueText::ofNumber(value));
}

void TypedEffect::sendValues(bool onlyChanged)
{
    const QString values = valuesType();
    if (!hasKeys(mCurrentType) || !hasKeys(values))
        return;
    for (int i = 0; i < valueCount(); ++i) {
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
    mView.emitAttribute(QLatin1String(mTable.typeKey), mCurrentType);
}

void TypedEffect::beginLoad()
{
    const QString kept = storedText(QLatin1String(mTable.lastTypeKey)).value_or(QString());
    mLastType = hasKeys(kept) && kept != bypass() ? kept : mTable.firstTypeName();
    mCurrentType = bypass();
    // Until the load applies a type or the device reports one.
    mAwaitingType = true;
    mEarlyValues.clear();
    resetSent();
    mView.showType(bypass());
    mView.enableDials(false);
    // Bypassed until the load applies a type or the device reports one: the disabled dials
    // show the values of the type Bypass returns to, as this workspace keeps them, never
    // what they showed for another workspace or at construction. Nothing is stored here.
    if (hasKeys(mLastType))
        for (int i = 0; i < valueCount(); ++i)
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
    mView.emitAttribute(QLatin1String(mTable.typeKey), mCurrentType);
    sendAll();
}
