/*
 * Wraps the yes/no body in a frameless dialog and turns the word its signal carries into the
 * dialog's result code.
 */
#include "dialogs/MessageBoxS1M1.h"

namespace {
const int kMessageBoxS1M1Registered = qRegisterMetaType<MessageBoxS1M1*>("MessageBoxS1M1*");
} // namespace

MessageBoxS1M1::MessageBoxS1M1(QWidget* parent) : FramelessWindow(parent)
{
    Q_UNUSED(kMessageBoxS1M1Registered);
    mWidget.setParent(this);
    setCentralWidget(&mWidget);
    setStretch(2, 10);
    setTitleColor(QColor(0, 0, 0));
    setTitleBackgroundColor(QColor(166, 166, 166));
    connect(&mWidget, &MessageBoxS1M1_WidgetS1M1::buttonClicked, this, &MessageBoxS1M1::in_mWidget_buttonClicked);
}

// The words are matched exactly, case included, and are not the visible captions; any other word
// leaves the box open.
void MessageBoxS1M1::in_mWidget_buttonClicked(QString button)
{
    if (button == QLatin1String("Yes"))
        done(1);
    else if (button == QLatin1String("No"))
        done(2);
}
