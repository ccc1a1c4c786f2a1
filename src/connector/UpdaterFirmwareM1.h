#pragma once

#include "connector/UpdaterBase.h"

class UpdaterFirmwareM1 : public UpdaterBase
{
    Q_OBJECT

public:
    static UpdaterFirmwareM1* instance();

    void update(const QString& filePath) override;

private:
    UpdaterFirmwareM1();
    QElapsedTimer mDfuTimer;
    int mDfuBytesAtLastSpeed = 0;
};
