/*
 * Connects a mixer strip to the bus state it shares with others and sends its gains as
 * bus-prefixed attributes. The current bus goes through sendCurrentGains(), which skips unchanged
 * values, while other buses are written in full by loadOtherBus().
 */
#include "strips/mixer/MixerBase.h"

MixerBase::MixerBase(QWidget* parent) : Solo(parent) {}

MixerBase::~MixerBase() = default;

MixerBase* MixerBase::bindCurrentBus(const QString* bus)
{
    // The pointer is kept, not the text, so later changes are seen without binding again; the
    // string must outlive its use here.
    mCurrentBus = bus;
    return this;
}

MixerBase* MixerBase::bindBusList(const QStringList* buses)
{
    mBusList = buses;
    return this;
}

MixerBase* MixerBase::bindBusSoloCounts(const QHash<QString, int>* counts)
{
    mBusSoloCounts = counts;
    return this;
}

MixerBase* MixerBase::bindBusVisibleLists(const QHash<QString, QString>* lists)
{
    mBusVisibleLists = lists;
    return this;
}

MixerBase* MixerBase::soloModeChanged()
{
    applySoloMode();
    return this;
}

int MixerBase::busSoloCount(const QString& bus) const
{
    // An unlisted bus counts as 0 soloed, which leaves the decision to MUTE.
    return mBusSoloCounts ? mBusSoloCounts->value(bus, 0) : 0;
}

QString MixerBase::busVisibleList(const QString& bus) const
{
    return mBusVisibleLists ? mBusVisibleLists->value(bus) : QString();
}

bool MixerBase::shownOnBus(const QString& bus) const
{
    // Matches on mDefaultName, not on the text in the name field.
    return GainMatrix::shownOnBus(busVisibleList(bus), mDefaultName);
}

bool MixerBase::mutedOnBus(const QString& bus, bool storedSolo, bool storedMute) const
{
    return GainMatrix::mutedOnBus(busSoloCount(bus), storedSolo, storedMute);
}

QString MixerBase::enableEchoAttribute() const
{
    return QStringLiteral("Save_") + currentBus() + QStringLiteral("_Enable");
}

void MixerBase::sendCurrentGains(const GainMatrix::Gains& gains)
{
    const QString bus = currentBus();
    // Returning before toSend() leaves the last-sent values untouched, so a change held back here
    // still counts as unsent later.
    if (!mSendEnabled || bus.isEmpty())
        return;
    for (const auto& [index, value] : GainMatrix::toSend(mEnabled, gains, mLastGains))
        emitAttribute(bus + GainMatrix::suffix(index), QString::number(value));
}

void MixerBase::emitBusGains(const QString& bus, const GainMatrix::Gains& gains)
{
    // Leaves mLastGains alone, since those cells track the current bus.
    for (int i = 0; i < 4; ++i)
        emitAttribute(bus + GainMatrix::suffix(i), QString::number(gains[size_t(i)]));
}

void MixerBase::resetLastGains()
{
    // The cells do not record which bus they belong to, so values kept from one bus would be
    // compared with another's gains.
    for (LastSentInt& cell : mLastGains)
        cell.reset();
}

void MixerBase::loadOtherBus(const QString& bus, const QList<QPair<QString, StripValueType>>& suffixes,
                             const GainMatrix::Gains& gains)
{
    // Save-notify governs only the echoes; the gains below go out either way.
    if (mSaveNotify) {
        emitAttribute(QStringLiteral("Save_") + bus + QStringLiteral("_Enable"), shownOnBus(bus) ? "1" : "0");
        for (const auto& [suffix, type] : suffixes)
            echoStored(bus + suffix, type);
    }
    emitBusGains(bus, gains);
}
