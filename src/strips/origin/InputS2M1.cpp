/*
 * Binds OriginInputStrip to its microphone variant and forwards the source-button calls to it;
 * hideMicButtons returns the strip for chaining.
 */
#include "strips/origin/InputS2M1.h"

InputS2M1::InputS2M1(QWidget* parent, QString name) : OriginInputStrip(Variant::Microphone, parent, name) {}

InputS2M1::~InputS2M1() = default;

InputS2M1* InputS2M1::hideMicButtons()
{
    hideMicRow();
    return this;
}

void InputS2M1::selectMic(QString name)
{
    showMic(name);
}
