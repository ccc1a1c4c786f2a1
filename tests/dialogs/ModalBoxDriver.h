#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the next modal box from inside its own event loop: once a box is the active
// modal widget, records its geometry and clicks its button with the given object name.
// An empty name rejects the box (as Escape does).
namespace ModalBoxDriver {

// Runs `step` with the active modal widget as soon as there is one (polled every 10 ms,
// for up to about ten seconds, which leaves room for a loaded machine).
inline void whenModal(std::function<void(QWidget*)> step, int triesLeft = 1000)
{
    QTimer::singleShot(10, [step, triesLeft]() {
        if (QWidget* modal = QApplication::activeModalWidget())
            step(modal);
        else if (triesLeft > 0)
            whenModal(step, triesLeft - 1);
    });
}

inline void answer(const QString& buttonName, QRect* geometry = nullptr)
{
    whenModal([=](QWidget* modal) {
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
