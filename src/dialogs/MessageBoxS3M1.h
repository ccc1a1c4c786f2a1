#pragma once

#include "dialogs/FramelessWindow.h"

// The message-box window: a frameless dialog hosting one content widget below its title
// bar. The content reports what the user did; the caller closes the box with a result
// code through its own connection and reads it from exec().
class MessageBoxS3M1 : public FramelessWindow
{
    Q_OBJECT

public:
    explicit MessageBoxS3M1(QWidget* content = nullptr, QWidget* parent = nullptr);
};
