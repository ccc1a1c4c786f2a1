/*
 * Holds the shared rules of the button groups: how states become style sheets and how mouse
 * releases become click kinds. A group draws either one frame picture per combination, through
 * maskTable() and setMaskState(), or one face per button, through setFaceState(). The functions
 * keep nothing themselves; the mask, the timer and the pending click belong to the caller and are
 * passed in by reference.
 */
#include "widgets/controls/PushButtonGroupStyle.h"

#include "widgets/StyleSheets.h"
#include "widgets/controls/PushButtonGroupForm.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

QString PushButtonGroupStyle::picturePath(int set, int picture)
{
    // Set 13 and picture 2 give PBG13_2.png in the Qt resources.
    return QStringLiteral(":/Image/PushButtonGroup/PBG%1_%2.png").arg(set).arg(picture);
}

QString PushButtonGroupStyle::frameSheet(int set, int picture)
{
    return QStringLiteral("QFrame { image: url(%1); }").arg(picturePath(set, picture));
}

QString PushButtonGroupStyle::faceSheet(int set, int picture)
{
    return QStringLiteral("QPushButton { image: url(%1); border: none; }").arg(picturePath(set, picture));
}

QString PushButtonGroupStyle::textSheet(bool checked)
{
    return checked ? QStringLiteral("QPushButton { color: rgb(222, 222, 222); }")
                   : QStringLiteral("QPushButton { color: rgb(161, 161, 161); }");
}

QString PushButtonGroupStyle::transparentButtonsSheet()
{
    return QStringLiteral("QPushButton { background-color: transparent; border: none; }");
}

// Gives the pictures the keys 0, 1, 2 and so on in list order, so a list for n buttons needs 2^n
// entries to cover each combination.
QHash<unsigned, QString> PushButtonGroupStyle::maskTable(int set, std::initializer_list<int> pictures)
{
    QHash<unsigned, QString> table;
    unsigned mask = 0;
    for (int picture : pictures)
        table.insert(mask++, frameSheet(set, picture));
    return table;
}

bool PushButtonGroupStyle::isOn(const QString& state)
{
    // Text that is no number converts to 0 and so counts as off; "1" and "2" are on, while "0" and
    // an empty string are off.
    return state.toInt(nullptr, 10) != 0;
}

bool PushButtonGroupStyle::setMaskState(PushButtonGroupForm& ui, const QStringList& names, const QString& button,
                                        const QString& state, unsigned& mask,
                                        const QHash<unsigned, QString>& styleByMask)
{
    const int index = names.indexOf(button);
    // The name must be in the list, which gives the bit, and on the form, which gives the widget.
    // If either is lacking, nothing changes and the result is false.
    QPushButton* target = index >= 0 ? ui.button(button) : nullptr;
    if (!target)
        return false;
    const unsigned bit = 1u << index;
    const bool on = isOn(state);
    // Clearing the bit first makes the update repeatable: with index 1, switching on turns mask 5
    // into 7 however often it is called, and switching off brings back 5.
    mask &= ~bit;
    if (on)
        mask |= bit;
    // A mask without an entry yields an empty string, which is then the frame's style sheet.
    StyleSheets::setIfChanged(ui.frame, styleByMask.value(mask));
    target->setChecked(on);
    StyleSheets::setIfChanged(target, textSheet(on));
    return true;
}

bool PushButtonGroupStyle::setFaceState(PushButtonGroupForm& ui, const QStringList& names, int set, int firstOff,
                                        int firstOn, const QString& button, const QString& state)
{
    const int index = names.indexOf(button);
    QPushButton* target = index >= 0 ? ui.button(button) : nullptr;
    if (!target)
        return false;
    const bool on = isOn(state);
    target->setChecked(on);
    // With firstOff 0 and firstOn 11, the button at index 3 uses picture 3 when off and 14 when
    // on.
    StyleSheets::setIfChanged(target, faceSheet(set, (on ? firstOn : firstOff) + index));
    return true;
}

QString PushButtonGroupStyle::checkedState(const PushButtonGroupForm& ui, const QString& button)
{
    const QPushButton* target = ui.button(button);
    // A name the form does not know reads as "0", the same as a button that is off.
    return target && target->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QString PushButtonGroupStyle::clickKind(int mouseButton, bool doubleClick)
{
    QString side;
    switch (mouseButton) {
    case Qt::LeftButton:
        side = QStringLiteral("LeftButton");
        break;
    case Qt::RightButton:
        side = QStringLiteral("RightButton");
        break;
    case Qt::MiddleButton:
        side = QStringLiteral("MiddleButton");
        break;
    default:
        // Other mouse buttons have no kind and give a null string; the known ones give names such
        // as "LeftButtonDouble".
        return QString();
    }
    return side + (doubleClick ? QStringLiteral("Double") : QStringLiteral("Single"));
}

// Tells single from double clicks by pairing releases. The first release starts the timer and
// leaves its button and target with the caller, to be used if the timer runs out; a matching
// second release before that returns DoubleClick. Counting releases works because Qt sends the
// second press as a double-click event but still sends an ordinary release after it.
PushButtonGroupStyle::ClickFilter PushButtonGroupStyle::filterClick(QObject* watched, QEvent* event, QTimer& timer,
                                                                    QPushButton*& target, int& mouseButton)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    // Events other than a release on a push button go on untouched, so presses still reach the
    // button.
    if (!button || event->type() != QEvent::MouseButtonRelease)
        return PassOn;
    const int released = static_cast<QMouseEvent*>(event)->button();
    // The button never sees this release, so it would stay drawn as pressed.
    button->setDown(false);
    if (!timer.isActive()) {
        timer.start();
        mouseButton = released;
        target = button;
        return Consumed;
    }
    // Stopped before the comparison, so the first click no longer times out as a single one. A
    // left release followed in time by a right one therefore ends the pair and returns Consumed,
    // not DoubleClick.
    timer.stop();
    if (released != mouseButton || button != target)
        return Consumed;
    return DoubleClick;
}
