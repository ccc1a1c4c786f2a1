#pragma once

#include "strips/input/Solo.h"
#include "strips/mixer/GainMatrix.h"

#include <QHash>
#include <QStringList>

#include <array>

// The base of every mixer strip: Solo plus its binding to the mixer section's per-bus
// state (current bus, bus list, per-bus solo counts and visible lists, all read through
// pointers), the gain-matrix send rule and the per-bus enable echo. An unbound strip
// reads an empty bus, no buses, count 0 and empty lists, and sends nothing.
class MixerBase : public Solo
{
    Q_OBJECT

public:
    explicit MixerBase(QWidget* parent = nullptr);
    ~MixerBase() override;

    STRIP_BASE_SETTERS(MixerBase)

    MixerBase* bindCurrentBus(const QString* bus);
    MixerBase* bindBusList(const QStringList* buses);
    MixerBase* bindBusSoloCounts(const QHash<QString, int>* counts);
    MixerBase* bindBusVisibleLists(const QHash<QString, QString>* lists);

    MixerBase* soloModeChanged();
    int busSoloCount(const QString& bus) const;
    QString busVisibleList(const QString& bus) const;
    QString currentBus() const { return mCurrentBus ? *mCurrentBus : QString(); }
    QStringList busList() const { return mBusList ? *mBusList : QStringList(); }
    // Shown on bus B: the default name is a whole entry of B's visible list.
    bool shownOnBus(const QString& bus) const;
    // Muted on bus B by the stored SOLO and MUTE of B and B's solo count.
    bool mutedOnBus(const QString& bus, bool storedSolo, bool storedMute) const;

    virtual void loadBus(QString bus) = 0;
    virtual void sendGainMatrix() = 0;
    void pushStateToDevice() override { sendGainMatrix(); }

protected:
    QString enableEchoAttribute() const override;

    // The send rule on the current bus with these gains (nothing while sending is off or
    // without a current bus; zeros once while disabled).
    void sendCurrentGains(const GainMatrix::Gains& gains);
    // Emits the four gains of bus, whatever was sent before.
    void emitBusGains(const QString& bus, const GainMatrix::Gains& gains);
    // The load's step for another bus B: with save-notify on, the echoes "Save_" + B +
    // "_Enable" (shown on B) and "Save_" + B + suffix for each suffix, from the stored
    // values; then B's four gains.
    void loadOtherBus(const QString& bus, const QList<QPair<QString, StripValueType>>& suffixes,
                      const GainMatrix::Gains& gains);
    void resetLastGains();

    const QString* mCurrentBus = nullptr;
    const QStringList* mBusList = nullptr;
    const QHash<QString, int>* mBusSoloCounts = nullptr;
    const QHash<QString, QString>* mBusVisibleLists = nullptr;
    std::array<LastSentInt, 4> mLastGains;
};
