#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

// The hover close button of a strip (or a tile): shown 100 ms after the pointer enters
// the name field or the button, hidden when the pointer leaves both or the name field
// is pressed. Only while active() holds (enabled and closable); otherwise events pass
// unchanged and the button stays as it is. The host's close slot calls hideButton().
// StripBase removes the controllers of a strip first thing in its destructor, so the
// filter never reads a strip that is half destroyed.
class HoverCloseController : public QObject
{
    Q_OBJECT

public:
    // The button is made a child of host, takes no focus, starts hidden and gets the
    // close style; host, the name field and the button are watched.
    HoverCloseController(QWidget* host, QLineEdit* nameField, QPushButton* closeButton, QWidget* frame,
                         std::function<bool()> active);

    void hideButton();
    QTimer* timer() { return &mTimer; }
    static QString buttonStyle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void in_mTimer_timeout();

private:
    void checkLeave();
    void checkMove();

    QWidget* mHost;
    // Compared with watched objects as plain QObjects: events still arrive while a child
    // is being destroyed, when it is no longer a line edit or a button.
    QObject* mNameFieldObject;
    QObject* mCloseButtonObject;
    QPointer<QLineEdit> mNameField;
    QPointer<QPushButton> mCloseButton;
    QPointer<QWidget> mFrame;
    std::function<bool()> mActive;
    QTimer mTimer;
};
