#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QFrame;
class QGridLayout;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

// The form of an image button group: a frame filling the group, with checkable buttons laid
// over it. The frame and the buttons are Qt children of the group; the form itself only
// builds them and keeps pointers, so deleting it leaves the widgets to their parent.
class PushButtonGroupForm
{
public:
    // Stretches of the frame's three-by-three grid around the centre cell.
    struct Surround
    {
        int top, centre, bottom;
        int left, middle, right;
    };

    // Builds the group's layout and the frame; sets the object name `className` on a group
    // that has none yet, the default size and, when valid, the minimum size.
    PushButtonGroupForm(QWidget* group, const char* className, const QSize& defaultSize, const QSize& minimumSize);

    // Toggle groups: 1 x 1 spacers around the centre cell, then one of the centre contents below.
    void surround(const Surround& stretch);
    // The buttons in a column at even rows, 1 x 1 gaps at odd rows. A `wideGap` that is valid
    // replaces the gap after button `wideGapAfter` by a spacer of that size.
    void centreColumn(const QStringList& names, int buttonStretch, int gapStretch, int wideGapAfter = -1,
                      const QSize& wideGap = QSize());
    // A single button straight in the centre cell.
    void centreSingle(const QString& name);
    // Two rows of two buttons (stretch 14, gap 6, stretch 14; columns 38, gap 4, 38) between
    // 20 x 9 spacers above and below, with no side spacers.
    void centreTwoByTwo(const QStringList& names, int top, int centre, int bottom);

    // Selector groups: one column filling the frame, without spacers around it.
    void plainColumn(const QStringList& names, int buttonStretch, int gapStretch);
    // Rows of an indicator bar, a spacer and a caption button (label column 5, spacer 10, button 100).
    void labelledColumn(const QStringList& buttonNames, const QStringList& labelNames, int rowStretch, int gapStretch);

    // Makes every button checkable and lets it cover exactly its layout cell.
    void makeButtonsCheckable();
    // Installs `filter` as event filter on the named buttons.
    void watchButtons(const QStringList& names, QObject* filter);

    QFrame* frame = nullptr;
    QList<QPushButton*> buttons;
    QList<QLabel*> labels;

    // The button whose object name is "PushButton" + name, null when absent.
    QPushButton* button(const QString& name) const;
    // A button's name: its object name without the "PushButton" prefix.
    static QString buttonName(const QObject* button);

private:
    QPushButton* makeButton(const QString& objectName);

    QWidget* mGroup;
    QGridLayout* mFrameLayout = nullptr;
};
