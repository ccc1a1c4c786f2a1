/*
 * Watches a name field, a close button and their host through one event filter and decides when
 * the button appears. Entering the field or button starts a single-shot timer, whose timeout shows
 * the button if mActive still agrees. Leaving, or pressing the enabled field, stops the timer and
 * hides the button. Leave and move checks are queued to the event loop, so they read the pointer
 * position after the current event has been handled.
 */
#include "strips/common/HoverCloseController.h"

#include <QCursor>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

HoverCloseController::HoverCloseController(QWidget* host, QLineEdit* nameField, QPushButton* closeButton,
                                           QWidget* frame, std::function<bool()> active)
    : QObject(host), mHost(host), mNameFieldObject(nameField), mCloseButtonObject(closeButton),
      mNameField(nameField), mCloseButton(closeButton), mFrame(frame),
      mActive(std::move(active))
{
    mTimer.setSingleShot(true);
    mTimer.setInterval(100);
    connect(&mTimer, &QTimer::timeout, this, &HoverCloseController::in_mTimer_timeout, Qt::UniqueConnection);
    if (mCloseButton) {
        mCloseButton->setParent(host);
        mCloseButton->setFocusPolicy(Qt::NoFocus);
        mCloseButton->setStyleSheet(buttonStyle());
        mCloseButton->setAttribute(Qt::WA_Hover, true);
        mCloseButton->hide();
        mCloseButton->installEventFilter(this);
    }
    if (mNameField) {
        mNameField->setAttribute(Qt::WA_Hover, true);
        mNameField->installEventFilter(this);
    }
    host->installEventFilter(this);
}

QString HoverCloseController::buttonStyle()
{
    return QStringLiteral("QPushButton {   background-color: transparent;   image: url(:/Icon/WidgetCloseBlack.png);}"
                          "QPushButton:hover {   border: 2px solid rgb(46, 46, 46);   border-radius: 3px;}");
}

void HoverCloseController::hideButton()
{
    if (mCloseButton)
        mCloseButton->hide();
}

void HoverCloseController::in_mTimer_timeout()
{
    // Asked again here because the strip may have been disabled or made unclosable during the 100
    // ms wait.
    if (mCloseButton && mActive && mActive())
        mCloseButton->show();
}

bool HoverCloseController::eventFilter(QObject* watched, QEvent* event)
{
    if (!mActive || !mActive())
        return QObject::eventFilter(watched, event);
    const bool onField = watched == mNameFieldObject;
    const bool onButton = watched == mCloseButtonObject;
    if (onField || onButton) {
        switch (event->type()) {
        case QEvent::HoverEnter:
            // isHidden() tells whether the button itself was hidden, whatever its parents' state;
            // a button already shown needs no new wait.
            if (mCloseButton && mCloseButton->isHidden())
                mTimer.start();
            return true;
        case QEvent::HoverLeave: {
            QPointer<HoverCloseController> self(this);
            // Going from the field to the button also sends a leave. Run after the pending events,
            // checkLeave can see the pointer over the other control and keep the button.
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->checkLeave();
            });
            break;
        }
        case QEvent::MouseButtonPress:
            if (onField && mNameField && mNameField->isEnabled()) {
                // Stopping the timer matters as much as hiding: a pending timeout would bring the
                // button back after the press.
                mTimer.stop();
                hideButton();
            }
            break;
        default:
            break;
        }
    } else if (watched == mHost && event->type() == QEvent::Move) {
        // The host can slide under a resting pointer, so the pointer position is tested once the
        // move is done.
        QTimer::singleShot(0, this, [this] { checkMove(); });
    }
    return QObject::eventFilter(watched, event);
}

void HoverCloseController::checkLeave()
{
    const bool overField = mNameField && mNameField->underMouse();
    const bool overButton = mCloseButton && mCloseButton->underMouse();
    if (!overField && !overButton) {
        mTimer.stop();
        hideButton();
    }
}

void HoverCloseController::checkMove()
{
    if (!mNameField || !mActive || !mActive())
        return;
    QWidget* frame = mFrame ? mFrame.data() : mHost;
    // geometry() is in the coordinates of the field's parent, so the pointer is mapped into frame,
    // which has to be that parent; the host stands in when frame is null.
    const QPoint point = frame->mapFromGlobal(QCursor::pos());
    if (mNameField->geometry().contains(point))
        mTimer.start();
}
