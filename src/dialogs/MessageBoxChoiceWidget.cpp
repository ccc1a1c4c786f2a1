/*
 * Assembles the check-box body from MessageBoxForm's helpers and remembers the current choice. A
 * box's new state enters through choose, which has selectExclusive adjust the other boxes and then
 * stores the choice as text; the button slots emit that text. Fonts follow the box size, so they
 * are refitted at every resize.
 */
#include "dialogs/MessageBoxChoiceWidget.h"

#include "dialogs/MessageBoxForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QResizeEvent>

MessageBoxChoiceWidget::MessageBoxChoiceWidget(QWidget* parent, int boxes, int blockStretch, int gapStretch)
    : QWidget(parent)
{
    QGridLayout* grid = MessageBoxForm::rootGrid(this);
    for (int i = 1; i <= boxes; ++i)
        mCheckBoxes.append(MessageBoxForm::checkBox(this, QStringLiteral("CheckBox%1").arg(i)));
    mPushButton1 = MessageBoxForm::button(this, QStringLiteral("PushButton1"), MessageBoxForm::greyButtonStyle());
    mPushButton2 = MessageBoxForm::button(this, QStringLiteral("PushButton2"), MessageBoxForm::greenButtonStyle());

    MessageBoxForm::addSpacerRow(grid, 60);
    MessageBoxForm::addChoiceBlock(grid, mCheckBoxes, 60, blockStretch);
    MessageBoxForm::addSpacerRow(grid, gapStretch);
    // Null entries become spacers. At 370 pixels wide, the stretches give gaps of 100, 10 and 100
    // and two buttons of 80.
    MessageBoxForm::addColumnsRow(grid, {nullptr, mPushButton1, nullptr, mPushButton2, nullptr}, {100, 80, 10, 80, 100},
                                  55);
    MessageBoxForm::addSpacerRow(grid, 60);
}

void MessageBoxChoiceWidget::storeFont(const QFont& font)
{
    mFont = font;
    // A new font causes no resize of its own, so the handler is called directly; it ignores the
    // event and fits to the current box sizes.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
}

void MessageBoxChoiceWidget::setTexts(const QStringList& choices, const QString& cancel, const QString& ok)
{
    for (int i = 0; i < mCheckBoxes.size() && i < choices.size(); ++i)
        mCheckBoxes.at(i)->setText(choices.at(i));
    mPushButton1->setText(cancel);
    mPushButton2->setText(ok);
}

void MessageBoxChoiceWidget::choose(int index, int state)
{
    // Boxes that selectExclusive unchecks may report back here with Unchecked, which returns false
    // and leaves mChoice alone. Index 0 gives "Item1".
    if (MessageBoxForm::selectExclusive(mCheckBoxes, mCheckBoxes.at(index), state))
        mChoice = QStringLiteral("Item%1").arg(index + 1);
}

void MessageBoxChoiceWidget::resizeEvent(QResizeEvent*)
{
    MessageBoxForm::fitChoiceFonts(mFont, mCheckBoxes, {mPushButton1, mPushButton2});
}

void MessageBoxChoiceWidget::on_PushButton1_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Cancel"), mChoice);
}

void MessageBoxChoiceWidget::on_PushButton2_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Ok"), mChoice);
}
