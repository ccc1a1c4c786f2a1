/*
 * Polls with single-shot timers, which the modal box's own event loop delivers while the code that
 * opened it is blocked.
 */
#include "support/ModalBoxDriver.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace ModalBoxDriver {

void whenModal(std::function<void(QWidget*)> step, int triesLeft)
{
    QTimer::singleShot(10, [step, triesLeft]() {
        if (QWidget* modal = QApplication::activeModalWidget())
            step(modal);
        else if (triesLeft > 0)
            whenModal(step, triesLeft - 1);
    });
}

void answer(const QString& buttonName, QRect* geometry)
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
