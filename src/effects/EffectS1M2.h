#pragma once

#include "effects/EffectBase.h"
#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/LastSentText.h"
#include "strips/common/NamedObservers.h"
#include "widgets/controls/PushButtonS1M5.h"
#include "widgets/controls/PushButtonS1M7.h"

#include <QFont>
#include <QList>
#include <QMetaType>

class DialS1M3;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class StripNamePanel;
class VolumeMeterS1M1;

// The reverb strip: the noise-cancel strip's name, close button, meter and MUTE, the
// reverb source (NC, IN1, IN2, IN12) and room (OFF, STU, LIVE, HALL), a dry/wet dial, and
// a second column with the room-size and decay dials that the navigation button folds
// away (mode 0, collapsed) or brings back (mode 1, expanded). Room and decay are sent as
// whole numbers; a disabled strip sends MUTE "1" only.
class EffectS1M2 : public EffectBase, public NamedObservers
{
    Q_OBJECT

public:
    explicit EffectS1M2(QWidget* parent = nullptr, QString name = QString());
    ~EffectS1M2() override;

    EffectS1M2* setName(QString name);
    // 0 collapsed, 1 expanded, -1 toggles between them.
    void setNavigationDisplayMode(int mode);
    int navigationDisplayMode() const { return mNavigationDisplayMode; }

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M5::ButtonID button, bool state);
    void in_widgetDial_valueChanged(float value);
    void in_widgetDialRoom_valueChanged(float value);
    void in_widgetDialDecay_valueChanged(float value);
    void in_widgetPushButtonGroup2_buttonStateChanged(PushButtonS1M7::ButtonID button, bool state);
    void on_lineEdit_textChanged(QString arg1);
    void on_lineEdit_editingFinished();
    void on_pushButtonClose_clicked();
    void on_pushButtonNavigation_clicked();

private:
    void relayout();
    QList<QWidget*> rightColumn() const;

    QFrame* frame = nullptr;
    QFrame* frameLeft = nullptr;
    QFrame* frameRight = nullptr;
    QLineEdit* lineEdit = nullptr;
    QPushButton* pushButtonClose = nullptr;
    PushButtonS1M5* widgetPushButtonGroup1 = nullptr;
    VolumeMeterS1M1* widgetVolumeMeter = nullptr;
    DialS1M3* widgetDial = nullptr;
    PushButtonS1M7* widgetPushButtonGroup2 = nullptr;
    QLabel* labelWet = nullptr;
    QLabel* labelDry = nullptr;
    DialS1M3* widgetDialRoom = nullptr;
    DialS1M3* widgetDialDecay = nullptr;
    QPushButton* pushButtonNavigation = nullptr;
    QLabel* labelRoom = nullptr;
    QLabel* labelSize = nullptr;
    QLabel* labelSmall = nullptr;
    QLabel* labelLarge = nullptr;
    QLabel* labelDecay = nullptr;
    QLabel* labelRate = nullptr;
    QLabel* labelMin = nullptr;
    QLabel* labelMax = nullptr;
    StripNamePanel* mPanel = nullptr;
    QFont mFont;
    LastSentText mSentReverbChannel;
    LastSentText mSentReverbType;
    LastSentFloat mSentDryWet;
    LastSentFloat mSentRoom;
    LastSentFloat mSentDecay;
    LastSentInt mSentMUTE;
    int mNavigationDisplayMode = -1;
};

Q_DECLARE_METATYPE(EffectS1M2*)
