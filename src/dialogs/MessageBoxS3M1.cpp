/*
 * Passes the caller's content widget, null by default, to the frameless window.
 */
#include "dialogs/MessageBoxS3M1.h"

MessageBoxS3M1::MessageBoxS3M1(QWidget* content, QWidget* parent) : FramelessWindow(parent)
{
    setCentralWidget(content);
}
