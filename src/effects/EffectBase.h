#pragma once

#include "strips/common/StripBase.h"

#include <QString>

// Base of the effect strips, blocks and panels: the strip kit's upward report
// (attributeChanged), the default channel label by which the page sections find the
// strip, and the four switches set by the owners: enable, closable, send-enabled and
// save-notify. Every setter returns the strip so that owners configure it in one chain.
class EffectBase : public StripBase
{
    Q_OBJECT

public:
    explicit EffectBase(QWidget* parent = nullptr);
    ~EffectBase() override;

    STRIP_BASE_SETTERS(EffectBase)
};
