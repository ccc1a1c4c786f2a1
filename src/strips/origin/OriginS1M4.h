#pragma once

#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentText.h"
#include "strips/common/NamedObservers.h"
#include "strips/origin/OriginBase.h"

#include <QFont>

class DialS1M1;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;

// The effect strip of the Easy page: the noise-cancel type (OFF, NC1, NC2; NC3 exists
// with its button hidden), the reverb type (OFF, STU, LIVE, HALL) and the reverb's
// Dry/Wet dial. Choices are stored, then sent from the store under the effect blocks'
// names ("Effect_NC", "Effect_Reverb"); every type change also reroutes the two
// microphones: dry ("Mixer_IN12" at half gain into Mix A to C) while both effects are
// off, through the effect return ("Mixer_FX" at unity) while either is on. The push
// works whatever the sending and enabled flags say.
class OriginS1M4 : public OriginBase, public NamedObservers
{
    Q_OBJECT

public:
    explicit OriginS1M4(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M4() override;

    OriginS1M4* setName(QString name);
    OriginS1M4* setFont(QFont font);

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

    // The 18 routing reports for the last-sent types.
    void sendRouting();
    // The "Save_" echo of one attribute (only while save-notify is on).
    void sendSaveEcho(QString attribute);

public slots:
    // Every user change: stored first, then pushed, then echoed.
    void in_mWidgetListAll_attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* addButton(const QString& objectName, const QString& text, const QString& value);
    void relayout();

    QFrame* frame = nullptr;
    QLabel* labelNC = nullptr;
    QWidget* widget = nullptr;
    DialS1M1* DialReverb = nullptr;
    QLabel* labelReverb = nullptr;
    QLabel* labelDialLeft = nullptr;
    QLabel* labelDialRight = nullptr;
    QPushButton* buttonNCOFF = nullptr;
    QPushButton* buttonNC1 = nullptr;
    QPushButton* buttonNC2 = nullptr;
    QPushButton* buttonNC3 = nullptr;
    QPushButton* buttonReverbOFF = nullptr;
    QPushButton* buttonSTU = nullptr;
    QPushButton* buttonLive = nullptr;
    QPushButton* buttonHALL = nullptr;
    int mTitlePercent = 8;
    int mContentPercent = 92;
    QButtonGroup* mGroupNC = nullptr;
    QButtonGroup* mGroupReverb = nullptr;
    LastSentText mSentNCType;
    LastSentText mSentReverbType;
    LastSentFloat mSentDryWet{1.7976931348623157e308};
};
