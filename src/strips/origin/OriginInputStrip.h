#pragma once

#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/LastSentText.h"
#include "strips/common/NamedObservers.h"
#include "strips/origin/OriginBase.h"
#include "widgets/controls/PushButtonS1M2.h"

#include <QFont>

class HSliderS2M1;
class NameFieldController;
class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLineEdit;
class QPushButton;
class VolumeMeterS2M1;

// The compact horizontal input strip on the origin base: name column, MUTE (and, for a
// microphone input, 48V and the three source buttons), a whole-dB gain slider and its
// meters. InputS2M1 (microphone) and InputS2M2 (line) are this strip in two variants.
//
// Unlike the other origin strips, a disabled strip sends nothing at all, not even a mute.
class OriginInputStrip : public OriginBase, public NamedObservers
{
    Q_OBJECT

public:
    ~OriginInputStrip() override;

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    enum class Variant
    {
        Microphone,
        Line
    };
    OriginInputStrip(Variant variant, QWidget* parent, QString name);

    // Turns the named source button on with the green icon, the others black; an unknown
    // name turns none on (the one that was on stays on, now black).
    void showMic(const QString& name);
    void hideMicRow();

    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetPushButtonGroup2_buttonStateChanged(PushButtonS1M2::ButtonID button, bool state);
    void on_lineEdit_textChanged(QString arg1);
    void on_lineEdit_editingFinished();
    void on_button48V_clicked(bool checked);
    void on_buttonMute_clicked(bool checked);
    void on_slider_valueChanged(int value);
    void in_sourceGroup_buttonClicked(QAbstractButton* button);

private:
    void relayout();
    void layoutMicrophone(int W, int H);
    void layoutLine(int W, int H);
    QPushButton* makeToggle(const QString& objectName, const QString& text);
    QPushButton* makeSource(const QString& text);
    QString toggleStyle(float c, const char* onBackground) const;

    Variant mVariant;
    QFrame* frame = nullptr;
    QLineEdit* lineEdit = nullptr;
    QPushButton* button48V = nullptr;
    QPushButton* buttonMute = nullptr;
    HSliderS2M1* slider = nullptr;
    VolumeMeterS2M1* volume = nullptr;
    VolumeMeterS2M1* volumeTop = nullptr;
    VolumeMeterS2M1* volumeBottom = nullptr;
    QPushButton* buttonMic1 = nullptr;
    QPushButton* buttonMic35 = nullptr;
    QPushButton* buttonMicHP = nullptr;
    QButtonGroup* mSourceGroup = nullptr;
    NameFieldController* mNameField = nullptr;
    QFont mFont;
    LastSentText mLastMic;
    LastSentInt mLastMute;
    LastSentInt mLast48V;
    LastSentFloat mLastGain;
};
