#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLayoutItem;
class QPushButton;
class QWidget;

// Building blocks shared by the message-box content widgets: the form grid whose row and
// column stretch factors alone set the proportions, the button, label and check-box
// styles, and the exclusive choice between check boxes.
class MessageBoxForm
{
public:
    static const QString& greyButtonStyle();
    static const QString& greenButtonStyle();
    static const QString& redButtonStyle();
    static const QString& whiteLabelStyle();
    static const QString& redLabelStyle();
    static const QString& checkBoxStyle();
    // The check-box style for a check box of the given height (spacing 0.3, indicator 0.6).
    static QString checkBoxStyleForHeight(int height);

    // The root grid of a content widget: spacing 0, margins 0; the widget starts 300 x 200
    // and expands both ways.
    static QGridLayout* rootGrid(QWidget* form);
    static QLabel* label(QWidget* form, const QString& name, const QString& style);
    static QPushButton* button(QWidget* form, const QString& name, const QString& style);
    static QCheckBox* checkBox(QWidget* form, const QString& name);

    // Row helpers: each appends one row with the given stretch factor to the grid.
    static void addSpacerRow(QGridLayout* grid, int stretch);
    static void addWidgetRow(QGridLayout* grid, QWidget* widget, int stretch);
    // A row of items between spacers, with one column stretch per entry; a null widget
    // stands for a spacer.
    static void addColumnsRow(QGridLayout* grid, const QList<QWidget*>& widgets, const QList<int>& columnStretches,
                              int stretch);
    // A block of check boxes separated by spacer rows, between side columns 8, 100, 8.
    static void addChoiceBlock(QGridLayout* grid, const QList<QCheckBox*>& boxes, int spacerStretch, int stretch);

    // Exclusive choice: a box changed to any state but unchecked is disabled, every other
    // box enabled and unchecked. Returns true when the choice moved to `changed`.
    static bool selectExclusive(const QList<QCheckBox*>& boxes, QCheckBox* changed, int state);

    // Fits the font to the first check box's text (its rectangle less 1.3 of its height on
    // the width) and gives it to the boxes and buttons; restyles the boxes for their height.
    static void fitChoiceFonts(QFont& font, const QList<QCheckBox*>& boxes, const QList<QPushButton*>& buttons);
};
