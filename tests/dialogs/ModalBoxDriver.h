#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

// Answers the next modal box from inside its own event loop: once a box is the active
// modal widget, records its geometry and clicks its button with the given object name.
// An empty name rejects the box (as Escape does).
namespace ModalBoxDriver {

inline void answer(const QString& buttonName, QRect* geometry = nullptr, int triesLeft = 300)
{
    QTimer::singleShot(10, [=]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (triesLeft > 0)
                answer(buttonName, geometry, triesLeft - 1);
            return;
        }
        if (geometry)
            *geometry = modal->geometry();
        if (buttonName.isEmpty()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        if (auto* button = modal->findChild<QPushButton*>(buttonName))
            button->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(-100);
    });
}

} // namespace ModalBoxDriver
