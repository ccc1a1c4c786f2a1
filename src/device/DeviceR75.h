/*
 * Declares the receiving end of the R75's controls: a slot takes an object name, an attribute and
 * the new value, all as text. The class adds no state of its own; the frame codec, the queues and
 * the hand-over from the reader come from DeviceType1, whose sendFrame belongs on the thread this
 * object lives in.
 */
#pragma once

#include "device/DeviceType1.h"

#include <QString>

// The device object of the R75: its slots turn the windows' attribute triples into frames.
class DeviceR75 : public DeviceType1
{
    Q_OBJECT

public:
    explicit DeviceR75(QObject* parent = nullptr);
    // Runs before the destructor of DeviceType1, which calls stopThreads().
    ~DeviceR75() override;

public slots:
    void in_fieldSystem_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldHead_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldInput_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldMixer_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldEffect_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldLoopback_attributeChanged(QString objectName, QString attribute, QString value);
    void in_fieldOutput_attributeChanged(QString objectName, QString attribute, QString value);
    void in_Others_attributeChanged(QString objectName, QString attribute, QString value);
    void in_Equalizer_attributeChanged(QString objectName, QString attribute, QString value);
    void in_Compressor_attributeChanged(QString objectName, QString attribute, QString value);
};
