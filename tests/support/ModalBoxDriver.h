#pragma once

#include <QRect>
#include <QString>

#include <functional>

class QWidget;

// Answers the next modal box from inside its own event loop: once a box is the active
// modal widget, records its geometry and clicks its button with the given object name.
// An empty name rejects the box (as Escape does).
namespace ModalBoxDriver {

// Runs `step` with the active modal widget as soon as there is one (polled every 10 ms,
// for up to about ten seconds, which leaves room for a loaded machine).
void whenModal(std::function<void(QWidget*)> step, int triesLeft = 1000);

void answer(const QString& buttonName, QRect* geometry = nullptr);

} // namespace ModalBoxDriver
