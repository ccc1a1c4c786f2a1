#pragma once

#include "dialogs/HeaderDialog.h"

#include <QString>

// The common face of the equalizer dialogs: the operations through which the main
// windows drive a dialog from device reports, and its one upward signal.
class EqualizerBase : public HeaderDialog
{
    Q_OBJECT

public:
    explicit EqualizerBase(QWidget* parent = nullptr) : HeaderDialog(parent) {}

    virtual void setSwitch(bool on, bool send) = 0;
    virtual void setStateTarget(bool on) = 0;
    virtual void setStateSource(bool on) = 0;
    virtual void setStateEachFilter(bool on) = 0;
    virtual void setStateCombined(bool on) = 0;
    virtual void setStateFiltered(bool on) = 0;
    virtual void setFilteredType(bool compensated) = 0;
    virtual void importTargetFile(QString path) = 0;
    virtual void importSourceFile(QString path) = 0;
    virtual void setGainInputLeft(float dB) = 0;
    virtual void setGainInputRight(float dB) = 0;
    virtual void setGainOutputLeft(float dB) = 0;
    virtual void setGainOutputRight(float dB) = 0;
    virtual void setMeterInputLeft(int level) = 0;
    virtual void setMeterInputRight(int level) = 0;
    virtual void setMeterOutputLeft(int level) = 0;
    virtual void setMeterOutputRight(int level) = 0;
    // One band value from a device report: shown and stored, nothing emitted.
    virtual void setBandAttribute(QString band, QString attribute, QString value) = 0;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);
};
