#pragma once

#include "sections/FieldMixerBase1.h"
#include "strips/common/NamedObservers.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

class MixerBase;

// The mixer section with its workspace part: the current bus ("Mixer"), per-bus solo
// counts ("<bus>_SoloState") and visible lists ("<bus>_Visible"), and the per-bus tables
// the mixer strips read. The tables follow every count change and every hide and
// add-back on the current bus, so a strip reading another bus between loads sees what
// the workspace holds. A stored bus that is not registered loads as the first one.
class FieldMixerS1M1 : public FieldMixerBase1, public NamedObservers
{
    Q_OBJECT

public:
    explicit FieldMixerS1M1(QWidget* parent = nullptr, QString name = QString());
    ~FieldMixerS1M1() override;

    FieldMixerS1M1* setName(QString name);
    FieldMixerS1M1* setMixList(QList<MixBusInfo> buses);
    FieldMixerS1M1* setWidgetList(QList<MixerBase*> strips);
    FieldMixerS1M1* addDefaultVisible(QString key, QList<MixerBase*> strips);

    QString currentMix() const { return mCurrentMix; }
    int currentSoloCount() const { return mCurrentSoloCount; }
    QHash<QString, int> mixSoloCounts() const { return mMixSoloCounts; }
    QHash<QString, QString> mixVisibleLists() const { return mMixVisibleLists; }
    // "|" followed by each name and a "|".
    static QString visibleText(const QStringList& names);

    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

public slots:
    void in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value);
    void in_widgetList_attributeChanged(QString objectName, QString attribute, QString value);

private:
    void switchBus(const QString& key);
    void echoSoloState(const QString& key, int count);

    int mCurrentSoloCount = 0;
    QString mCurrentMix;
    QStringList mMixList;
    QHash<QString, int> mMixSoloCounts;
    QHash<QString, QString> mMixVisibleLists;
    QList<MixerBase*> mWidgetList;
    QHash<QString, QVariantList> mDefaultVisibleByMix;
};
