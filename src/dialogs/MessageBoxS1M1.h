#pragma once

#include "dialogs/FramelessWindow.h"
#include "dialogs/MessageBoxS1M1_WidgetS1M1.h"

// A yes/no box with a grey title bar: exec() returns 1 for yes and 2 for no.
class MessageBoxS1M1 : public FramelessWindow
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit MessageBoxS1M1(QWidget* parent = nullptr);

    MessageBoxS1M1_WidgetS1M1* body() { return &mWidget; }

private slots:
    void in_mWidget_buttonClicked(QString button);

private:
    MessageBoxS1M1_WidgetS1M1 mWidget;
};

Q_DECLARE_METATYPE(MessageBoxS1M1*)
