/*
 * Keeps a solo count and a visible list for each mix bus and switches the strips between buses. A
 * label click arrives as a "Mixer" report and runs switchBus; solo reports from strips change the
 * current count, and hide or add-back changes the current bus's list. The strips hold pointers to
 * the current bus, the bus list and the tables here, so these must be up to date before a strip is
 * told to reload. setMixList has to come before addDefaultVisible, which ignores unregistered
 * buses. loadFromWorkspace rebuilds all tables and then selects the stored bus.
 */
#include "sections/FieldMixerS1M1.h"

#include "strips/common/StoredNumber.h"
#include "strips/mixer/MixerBase.h"

#include <algorithm>

namespace {
QString soloKey(const QString& bus)
{
    return bus + QStringLiteral("_SoloState");
}
QString visibleKey(const QString& bus)
{
    return bus + QStringLiteral("_Visible");
}
} // namespace

FieldMixerS1M1::FieldMixerS1M1(QWidget* parent, QString name) : FieldMixerBase1(parent)
{
    setObserverNames(name);
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldMixerS1M1::in_widgetBase_attributeChanged);
}

FieldMixerS1M1::~FieldMixerS1M1() = default;

FieldMixerS1M1* FieldMixerS1M1::setName(QString name)
{
    setObjectName(name);
    setObserverNames(name);
    return this;
}

FieldMixerS1M1* FieldMixerS1M1::setMixList(QList<MixBusInfo> buses)
{
    for (const MixBusInfo& bus : buses) {
        if (!mMixList.contains(bus.name))
            mMixList.append(bus.name);
        // Registering a bus again empties its default list, though its place in mMixList stays.
        mDefaultVisibleByMix.insert(bus.name, QVariantList());
    }
    FieldMixerBase1::setMixList(buses);
    return this;
}

FieldMixerS1M1* FieldMixerS1M1::setWidgetList(QList<MixerBase*> strips)
{
    mWidgetList.clear();
    for (MixerBase* strip : strips) {
        if (!strip)
            continue;
        mWidgetList.append(strip);
        // These are addresses of members, so later changes reach the strips without binding again;
        // the members must be changed in place.
        strip->bindCurrentBus(&mCurrentMix)
            ->bindBusList(&mMixList)
            ->bindBusSoloCounts(&mMixSoloCounts)
            ->bindBusVisibleLists(&mMixVisibleLists)
            ->bindSoloState(&mCurrentSoloCount);
    }
    setStripRow(QList<StripBase*>(mWidgetList.cbegin(), mWidgetList.cend()),
                &FieldMixerS1M1::in_widgetList_attributeChanged);
    return this;
}

FieldMixerS1M1* FieldMixerS1M1::addDefaultVisible(QString key, QList<MixerBase*> strips)
{
    // Finds the entry instead of using operator[], which would create a list for an unknown bus.
    auto found = mDefaultVisibleByMix.find(key);
    if (found == mDefaultVisibleByMix.end())
        return this;
    appendDefaultNames(*found, QList<StripBase*>(strips.cbegin(), strips.cend()));
    return this;
}

QString FieldMixerS1M1::visibleText(const QStringList& names)
{
    // The leading bar puts a delimiter on both sides of each name, so a search for "|A|" cannot
    // hit "A1". An empty list gives a single "|".
    QString text = QStringLiteral("|");
    for (const QString& name : names)
        text += name + QLatin1Char('|');
    return text;
}

void FieldMixerS1M1::echoSoloState(const QString& key, int count)
{
    emit attributeChanged(QStringLiteral("Mixer_All"), QStringLiteral("Save_") + soloKey(key), QString::number(count));
}

// Order matters: the current bus, its count and its table entries are set first, and only then do
// the strips load the bus, because they read those members through their bound pointers.
void FieldMixerS1M1::switchBus(const QString& key)
{
    if (!mMixList.contains(key))
        return;
    mCurrentMix = key;
    saveValue(QStringLiteral("Mixer"), key);
    mCurrentSoloCount = std::max(loadInt(soloKey(key)), 0);
    mMixSoloCounts.insert(key, mCurrentSoloCount);
    const QStringList stored = loadList(visibleKey(key));
    mMixVisibleLists.insert(key, visibleText(stored));
    // The stored list applies only while mAdditionVisible is set; otherwise the section shows its
    // default names.
    setVisibleList(mAdditionVisible ? stored : defaultNames());
    const QList<MixerBase*> strips = mWidgetList;
    for (MixerBase* strip : strips)
        strip->loadBus(key);
    emit attributeChanged(QStringLiteral("Mixer_All"), QStringLiteral("Save_Mixer"), key);
}

void FieldMixerS1M1::in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (attribute == QLatin1String("Mixer")) {
        switchBus(value);
    } else if (attribute == QLatin1String("Visible")) {
        // Without a current bus there is no key to store the list under.
        if (mCurrentMix.isEmpty())
            return;
        keepVisible(this, visibleKey(mCurrentMix), objectName, value);
        // With a workspace the table is filled from what was just stored; without one the names on
        // screen are the only source.
        mMixVisibleLists.insert(mCurrentMix, visibleText(hasBoundWorkspace() ? loadList(visibleKey(mCurrentMix))
                                                                             : visibleNames()));
    }
}

void FieldMixerS1M1::in_widgetList_attributeChanged(QString, QString attribute, QString value)
{
    if (attribute != QLatin1String("Solo"))
        return;
    const int before = mCurrentSoloCount;
    if (StoredNumber::toInt(value) != 0)
        mCurrentSoloCount = before + 1;
    else
        mCurrentSoloCount = std::max(before - 1, 0);
    // Strips are notified only when soloing as a whole starts or ends: 1 to 0 does so, 2 to 1 does
    // not. A count already at 0 stays there and notifies nobody.
    if ((before == 0) != (mCurrentSoloCount == 0)) {
        const QList<MixerBase*> strips = mWidgetList;
        for (MixerBase* strip : strips)
            strip->soloModeChanged();
    }
    // The count still works for the strips without a current bus, but there is no key to save it
    // under.
    if (mCurrentMix.isEmpty())
        return;
    mMixSoloCounts.insert(mCurrentMix, mCurrentSoloCount);
    saveValue(soloKey(mCurrentMix), mCurrentSoloCount);
    echoSoloState(mCurrentMix, mCurrentSoloCount);
}

void FieldMixerS1M1::loadFromWorkspace()
{
    // value(0) gives an empty string when no bus is registered, where first() would fail on the
    // empty list.
    const QString first = mMixList.value(0);
    QList<QPair<QString, QVariant>> firstWrites{{QStringLiteral("Mixer"), first}};
    for (const QString& bus : std::as_const(mMixList)) {
        firstWrites.append({soloKey(bus), 0});
        firstWrites.append({visibleKey(bus), mDefaultVisibleByMix.value(bus)});
    }
    writeFirstLoad(this, firstWrites);

    mMixSoloCounts.clear();
    mMixVisibleLists.clear();
    for (const QString& bus : std::as_const(mMixList)) {
        mMixSoloCounts.insert(bus, std::max(loadInt(soloKey(bus)), 0));
        mMixVisibleLists.insert(bus, visibleText(loadList(visibleKey(bus))));
    }

    mCurrentMix = loadText(QStringLiteral("Mixer"));
    // The replacement is saved as well, so the workspace and the section agree on the bus; an
    // empty name is not written.
    if (!mMixList.contains(mCurrentMix)) {
        mCurrentMix = first;
        if (!first.isEmpty())
            saveValue(QStringLiteral("Mixer"), first);
    }
    mCurrentSoloCount = mMixSoloCounts.value(mCurrentMix, 0);
    const QStringList stored = mCurrentMix.isEmpty() ? QStringList() : loadList(visibleKey(mCurrentMix));
    // Only marks the label and sends no "Mixer" report, so switchBus does not run during a load.
    setCurrentMix(mCurrentMix);
    setVisibleList(mAdditionVisible ? stored : defaultNames());

    emit attributeChanged(QStringLiteral("Mixer_All"), QStringLiteral("Save_Mixer"), mCurrentMix);
    for (const QString& bus : std::as_const(mMixList))
        echoSoloState(bus, mMixSoloCounts.value(bus, 0));
}

void FieldMixerS1M1::appSettingChanged(QString, QString attribute, QString value)
{
    applyLanguage(attribute, value, QStringLiteral("Mixer"), QStringLiteral("混音"));
}
