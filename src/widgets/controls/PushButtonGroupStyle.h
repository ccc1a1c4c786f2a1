#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>

class PushButtonGroupForm;
class QEvent;
class QObject;
class QPushButton;
class QTimer;
class QWidget;

// Pictures, style sheets and click kinds shared by the image button groups.
class PushButtonGroupStyle
{
public:
    // ":/Image/PushButtonGroup/PBG<set>_<picture>.png"
    static QString picturePath(int set, int picture);
    // The frame's background: "QFrame { image: url(...); }"
    static QString frameSheet(int set, int picture);
    // A button face: "QPushButton { image: url(...); border: none; }"
    static QString faceSheet(int set, int picture);
    // Text colour of a mask group's button.
    static QString textSheet(bool checked);
    // Lets the frame's picture show through a group's buttons.
    static QString transparentButtonsSheet();

    // The frame sheet of every mask value: pictures[mask] is that mask's picture.
    static QHash<unsigned, QString> maskTable(int set, std::initializer_list<int> pictures);

    // A state text switches a button on when it reads as a non-zero integer.
    static bool isOn(const QString& state);

    // Mask groups: switches the named button (names in bit order) and shows the picture of the
    // new mask. Returns false, changing nothing, for a name the group does not have.
    static bool setMaskState(PushButtonGroupForm& ui, const QStringList& names, const QString& button,
                             const QString& state, unsigned& mask, const QHash<unsigned, QString>& styleByMask);
    // Per-button groups: gives the named button (names in face order) its off or on face.
    // Returns false for a name the group does not have.
    static bool setFaceState(PushButtonGroupForm& ui, const QStringList& names, int set, int firstOff, int firstOn,
                             const QString& button, const QString& state);
    // "1" when the named button is checked, "0" otherwise and for unknown names.
    static QString checkedState(const PushButtonGroupForm& ui, const QString& button);

    // Click kinds reported by mouseClickEvent: "LeftButtonSingle", "RightButtonDouble" and the
    // like; empty for a mouse button other than left, right and middle.
    static QString clickKind(int mouseButton, bool doubleClick);

    enum ClickFilter
    {
        PassOn,      // not a release: let it through
        Consumed,    // release swallowed, nothing to report now
        DoubleClick, // second matching release: report the double click of mClickTarget
    };
    // The release handling of the reporting buttons: the first release starts the 200 ms
    // timer and remembers target and mouse button; a second release stops it and is a double
    // click only when target and mouse button match. Every release is consumed.
    static ClickFilter filterClick(QObject* watched, QEvent* event, QTimer& timer, QPushButton*& target,
                                   int& mouseButton);
};
