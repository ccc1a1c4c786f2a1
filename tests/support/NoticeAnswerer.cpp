/*
 * A repeating timer, run by whichever event loop is active, looks for a modal box, notes its text
 * and then closes it.
 */
#include "support/NoticeAnswerer.h"

#include "dialogs/MessageBoxWidget8.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

NoticeAnswerer::NoticeAnswerer()
{
    mTimer.setInterval(10);
    connect(&mTimer, &QTimer::timeout, this, [this] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The text is read before the click, since closing may destroy the box and its children.
        auto* body = modal->findChild<MessageBoxWidget8*>();
        told << (body ? body->title() + QStringLiteral(" | ") + body->detail() : QStringLiteral("another box"));
        if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("PushButtonOk")))
            ok->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    mTimer.start();
}
