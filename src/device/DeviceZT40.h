/*
 * Declares the receiving end of the ZT40's controls, with one slot for each group of controls. The
 * definitions look the text triple up in constant tables and queue the frames through DeviceType1.
 * The class adds no data members, so what must be guarded between threads lies in its base
 * classes.
 */
#pragma once

#include "device/DeviceType1.h"

#include <QString>

// The device object of the ZT40: its slots turn the ZT40 window's attribute triples into frames.
class DeviceZT40 : public DeviceType1
{
    Q_OBJECT

public:
    explicit DeviceZT40(QObject* parent = nullptr);
    // Stops the threads itself, because the DeviceZT40 part is already gone when the base
    // destructor runs.
    ~DeviceZT40() override;

public slots:
    void in_fieldSystem_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldHead_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldInput_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldMixer_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldEffect_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldLoopback_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldOutput_attributeChanged(QString objectName, QString attribute, QString value);
    void in_Equalizer_attributeChanged(QString objectName, QString attribute, QString value);
    // This slot and the expander's share one table; the object name decides which unit is written.
    void in_Compressor_attributeChanged(QString objectName, QString attribute, QString value);
    void in_Expander_attributeChanged(QString objectName, QString attribute, QString value);
    void in_Denoise_attributeChanged(QString objectName, QString attribute, QString value);
    void in_Ducking_attributeChanged(QString objectName, QString attribute, QString value);
};
