#pragma once

#include "effects/SourceTypeEffect.h"
#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/LastSentText.h"
#include "widgets/controls/PushButtonS1M5.h"
#include "widgets/controls/PushButtonS1M7.h"

#include <QList>
#include <QMetaType>

class QLabel;

// The reverb strip: the noise-cancel strip's name, close button, meter and MUTE, the
// reverb source (NC, IN1, IN2, IN12) and room (OFF, STU, LIVE, HALL), a dry/wet dial, and
// a second column with the room-size and decay dials that the navigation button folds
// away (mode 0, collapsed) or brings back (mode 1, expanded). Room and decay are sent as
// whole numbers; a disabled strip sends MUTE "1" only.
class EffectS1M2 : public SourceTypeEffect<EffectS1M2, PushButtonS1M5>
{
    Q_OBJECT

public:
    explicit EffectS1M2(QWidget* parent = nullptr, QString name = QString());
    ~EffectS1M2() override;

    // 0 collapsed, 1 expanded, -1 toggles between them.
    void setNavigationDisplayMode(int mode);
    int navigationDisplayMode() const { return mNavigationDisplayMode; }

    void pushStateToDevice() override;
    void loadFromWorkspace() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetPushButtonGroup1_buttonStateChanged(PushButtonS1M5::ButtonID button, bool) { choiceClicked(button); }
    void in_widgetDial_valueChanged(float value);
    void in_widgetDialRoom_valueChanged(float value);
    void in_widgetDialDecay_valueChanged(float value);
    void in_widgetPushButtonGroup2_buttonStateChanged(PushButtonS1M7::ButtonID button, bool state)
    {
        muteClicked(button, state);
    }
    void on_lineEdit_textChanged(QString arg1) { mPanel->trimName(arg1); }
    void on_lineEdit_editingFinished() { mPanel->finishName(); }
    void on_pushButtonClose_clicked() { mPanel->close(); }
    void on_pushButtonNavigation_clicked();

private:
    void relayout();
    QList<QWidget*> rightColumn() const;

    QFrame* frameLeft = nullptr;
    QFrame* frameRight = nullptr;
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
    LastSentText mSentReverbChannel;
    LastSentText mSentReverbType;
    LastSentFloat mSentDryWet;
    LastSentFloat mSentRoom;
    LastSentFloat mSentDecay;
    LastSentInt mSentMUTE;
    int mNavigationDisplayMode = -1;
};

Q_DECLARE_METATYPE(EffectS1M2*)
