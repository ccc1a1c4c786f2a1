#pragma once

#include "effects/EffectBase.h"
#include "effects/StoredValue.h"
#include "strips/common/LastSentText.h"
#include "strips/common/NamedObservers.h"
#include "strips/common/StripKeys.h"
#include "strips/common/StripLoadPlan.h"
#include "strips/common/StripNamePanel.h"
#include "widgets/controls/PushButtonS1M7.h"
#include "widgets/gauges/DialS1M3.h"
#include "widgets/gauges/VolumeMeterS1M1.h"

#include <QFont>
#include <QFrame>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

// What the noise-cancel and the reverb strip share: the name band, a column of a source
// and type selector ("widgetPushButtonGroup1", a Group), a level meter
// ("widgetVolumeMeter"), a dial ("widgetDial") and MUTE ("widgetPushButtonGroup2"); the
// source and type keys with the selector's buttons, and their part of the push and the
// load; the handlers of the selector and of MUTE; the column's layout. Self declares the
// slots the column and the name band connect to and calls the handlers from them.
template <class Self, class Group>
class SourceTypeEffect : public EffectBase, public NamedObservers
{
public:
    Self* setName(QString name)
    {
        EffectBase::setName(name);
        return static_cast<Self*>(this);
    }

    void appSettingChanged(QString, QString, QString) override {}

protected:
    // The selector's buttons in its button order, sources first, by the text stored
    // under their key; the first of each is the key's first-use value.
    struct Choices
    {
        QString sourceKey;
        QStringList sources;
        QString typeKey;
        QStringList types;
    };

    SourceTypeEffect(QWidget* parent, const QString& name, const Choices& choices)
        : EffectBase(parent), mChoices(choices)
    {
        setObserverNames(name);
    }

    // The column's controls as children of parent, in this order; the meter's look.
    void buildColumn(QWidget* parent)
    {
        widgetPushButtonGroup1 = new Group(parent);
        widgetPushButtonGroup1->setObjectName(QStringLiteral("widgetPushButtonGroup1"));
        widgetVolumeMeter = new VolumeMeterS1M1(parent);
        widgetVolumeMeter->setObjectName(QStringLiteral("widgetVolumeMeter"));
        widgetDial = new DialS1M3(parent);
        widgetDial->setObjectName(QStringLiteral("widgetDial"));
        widgetPushButtonGroup2 = new PushButtonS1M7(parent);
        widgetPushButtonGroup2->setObjectName(QStringLiteral("widgetPushButtonGroup2"));
        widgetVolumeMeter->setWidthRatio(23, 30, 6, 35);
        widgetVolumeMeter->setScaleTicksHidden(true);
    }

    // A selector button: its source or type is stored (a button of neither list only
    // pushes), then pushed.
    void choiceClicked(int button)
    {
        const int sources = int(mChoices.sources.size());
        if (button >= 0 && button < sources)
            saveAttribute(mChoices.sourceKey, mChoices.sources.at(button));
        else if (button >= sources && button - sources < mChoices.types.size())
            saveAttribute(mChoices.typeKey, mChoices.types.at(button - sources));
        pushStateToDevice();
    }

    // MUTE: stored, then pushed.
    void muteClicked(PushButtonS1M7::ButtonID button, bool state)
    {
        if (button != PushButtonS1M7::buttonMUTE)
            return;
        saveAttribute(StripKeys::kMute, state);
        pushStateToDevice();
    }

    // The stored source and type (their first-use values where a key is missing, as the
    // selector shows them), each sent when it differs from its last-sent text.
    void pushChoices(LastSentText& sentSource, LastSentText& sentType)
    {
        const QString source = StoredValue::text(*this, mChoices.sourceKey, mChoices.sources.first());
        if (sentSource.update(source))
            emitAttribute(mChoices.sourceKey, source);
        const QString type = StoredValue::text(*this, mChoices.typeKey, mChoices.types.first());
        if (sentType.update(type))
            emitAttribute(mChoices.typeKey, type);
    }

    // The load's first keys: the source, then the type.
    QList<StripKey> choiceKeys() const
    {
        return {{mChoices.sourceKey, mChoices.sources.first(), StripValueType::Text},
                {mChoices.typeKey, mChoices.types.first(), StripValueType::Text}};
    }

    // The name field and the selector take what is stored; a source or type of neither
    // list selects the first.
    void showNameAndChoices()
    {
        lineEdit->setText(loadText(StripKeys::kName));
        const QString source = StoredValue::text(*this, mChoices.sourceKey, mChoices.sources.first());
        widgetPushButtonGroup1->select(std::max(0, int(mChoices.sources.indexOf(source))));
        const QString type = StoredValue::text(*this, mChoices.typeKey, mChoices.types.first());
        widgetPushButtonGroup1->select(int(mChoices.sources.size()) + std::max(0, int(mChoices.types.indexOf(type))));
    }

    // Heights of the column's rows: name band, meter, gap, dial, MUTE.
    struct ColumnRows
    {
        int name;
        int meter;
        int gap;
        int dial;
        int mute;
    };

    // Places the column width wide at the left: the name band, the meter beside the
    // selector, the dial and MUTE below them.
    ColumnRows placeColumn(int width, int height)
    {
        const float pw = float(double(width) / 100.0);
        const float ph = float(double(height) / 100.0);
        const int hn = int(ph * 8);
        const int hm = int(ph * 58);
        const int u = int(ph);
        const int hd = int(ph * 18);
        const int g = int(ph * 4);
        const int hb = int(ph * 6);
        const int x1 = int(pw * 13);
        const int wm = int(pw * 32);
        const int gap = int(pw * 6);
        const int wb = int(pw * 42);
        const int d = int(hn / 100.0 * 50);
        lineEdit->setGeometry(0, 0, width, hn);
        pushButtonClose->setGeometry(int(width - d * 1.3), (hn - d) / 2, d, d);
        widgetVolumeMeter->setGeometry(x1, hn, wm, hm);
        widgetPushButtonGroup1->setGeometry(x1 + wm + gap, hn, wb, hm);
        widgetDial->setGeometry(0, hn + hm + u, width, hd);
        widgetPushButtonGroup2->setGeometry(0, hn + hm + u + hd + g, width, hb);
        return {hn, hm, u, hd, hb};
    }

    QFrame* frame = nullptr;
    QLineEdit* lineEdit = nullptr;
    QPushButton* pushButtonClose = nullptr;
    Group* widgetPushButtonGroup1 = nullptr;
    VolumeMeterS1M1* widgetVolumeMeter = nullptr;
    DialS1M3* widgetDial = nullptr;
    PushButtonS1M7* widgetPushButtonGroup2 = nullptr;
    StripNamePanel* mPanel = nullptr;
    QFont mFont;

private:
    Choices mChoices;
};
