/*
 * Wraps the three-option body in a frameless dialog and closes it with the number the body sends.
 */
#include "dialogs/MessageBoxS2M1.h"

namespace {
const int kMessageBoxS2M1Registered = qRegisterMetaType<MessageBoxS2M1*>("MessageBoxS2M1*");
} // namespace

MessageBoxS2M1::MessageBoxS2M1(QWidget* parent) : FramelessWindow(parent)
{
    Q_UNUSED(kMessageBoxS2M1Registered);
    mWidget.setParent(this);
    setCentralWidget(&mWidget);
    setStretch(2, 10);
    setTitleColor(QColor(0, 0, 0));
    setTitleBackgroundColor(QColor(166, 166, 166));
    connect(&mWidget, &MessageBoxS2M1_WidgetS2M1::buttonClicked, this, &MessageBoxS2M1::in_mWidget_buttonClicked);
}

// The index is passed on unchanged, so the ids given to the radio buttons are also the dialog's
// result codes.
void MessageBoxS2M1::in_mWidget_buttonClicked(int index)
{
    done(index);
}
