/*
 * Declares a stereo input strip that a derived class configures once, through the Table it hands
 * to the protected constructor. Public setters return the strip itself, so a set-up can be chained
 * in one expression. Dial, button group and name field report back through the private slots,
 * while resizeEvent() and relayout() belong to placing the children.
 */
#pragma once

#include "strips/common/LastSentFloat.h"
#include "strips/common/NamedObservers.h"
#include "strips/input/SoloGroupInput.h"

#include <QFont>
#include <QSize>

// Forward declarations are enough because the class holds these widgets by pointer only; code that
// calls them needs their full headers.
class DialS1M6;
class InputStripFrame;
class VolumeMeterS1M2;

// The stereo-input strip (AUX, BT, OTG IN): a stereo meter, a zone-stepped gain dial,
// SOLO and MUTE, and ANTI where the class has it. Table per public class.
class StereoInputStrip : public SoloGroupInput, public NamedObservers
{
    Q_OBJECT

public:
    struct Table
    {
        bool anti = false; // ANTI/SOLO/MUTE group instead of SOLO/MUTE
        QSize soloRatio;
        double meterWidth = 68;
        double meterHeight = 57;
        double soloY = 82.5;
    };

    ~StereoInputStrip() override;

    StereoInputStrip* setName(QString name);
    StereoInputStrip* setFont(QFont font);
    StereoInputStrip* setGainRange(int max, int scalePoint1, int scalePoint2, int min);
    StereoInputStrip* setGainDefault(float value);
    StereoInputStrip* setNameEditable(bool editable);
    StereoInputStrip* setUnmuteOnGainChange(bool on);
    StereoInputStrip* setOverlayVisible(bool visible);

    StereoInputStrip* setGain(float dB);
    StereoInputStrip* setMute(bool on);
    // Levels come in tenths of a dB, so -205 stands for -20.5 dB, whereas setGain() takes
    // whole-unit dB as a float.
    StereoInputStrip* setMeterLeft(int tenthsOfDb);
    StereoInputStrip* setMeterRight(int tenthsOfDb);

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    StereoInputStrip(QWidget* parent, const Table& table);

    // Protected, so only derived classes can reach it or offer it to callers.
    StereoInputStrip* setAnti(bool on);
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_widgetDial_valueChanged(float value);
    void in_widgetPushButtonGroup2_stateChanged(QString button, QString state);
    void on_lineEdit_textChanged(QString text);
    void on_lineEdit_editingFinished();
    void on_pushButtonClose_clicked();

private:
    void relayout();

    // A copy, so the Table passed to the constructor may be a temporary.
    Table mTable;
    InputStripFrame* mForm;
    VolumeMeterS1M2* widgetVolumeMeter;
    DialS1M6* widgetDial;
    QFont mFont;
    LastSentFloat mLastGain;
    bool mUnmuteOnGainChange = false;
};
