#pragma once

#include "connector/UpdaterBase.h"

class UpdaterSoftware : public UpdaterBase
{
    Q_OBJECT

public:
    static UpdaterSoftware* instance();

    void update(const QString& filePath) override;

private:
    UpdaterSoftware();
};
