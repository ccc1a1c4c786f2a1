#pragma once

#include "models/r75/PresetPanelBase.h"

// The User presets menu alone.
class R75_PrivateWidget5 : public PresetPanelBase
{
    Q_OBJECT

public:
    explicit R75_PrivateWidget5(QWidget* parent = nullptr, QString name = QString());
};
