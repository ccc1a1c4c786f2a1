#pragma once

#include "models/r75/PresetPanelBase.h"

// The Scene menu (Chat, Vocal) above the User presets menu.
class R75_PrivateWidget2 : public PresetPanelBase
{
    Q_OBJECT

public:
    explicit R75_PrivateWidget2(QWidget* parent = nullptr, QString name = QString());
};
