#pragma once

#include "dialogs/FramelessWindow.h"
#include "dialogs/MessageBoxS2M1_WidgetS2M1.h"

// A box offering three options, with a grey title bar: exec() returns the confirmed option
// (1 to 3), and 0 when cancelled.
class MessageBoxS2M1 : public FramelessWindow
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit MessageBoxS2M1(QWidget* parent = nullptr);

    MessageBoxS2M1_WidgetS2M1* body() { return &mWidget; }

private slots:
    void in_mWidget_buttonClicked(int index);

private:
    MessageBoxS2M1_WidgetS2M1 mWidget;
};

Q_DECLARE_METATYPE(MessageBoxS2M1*)
