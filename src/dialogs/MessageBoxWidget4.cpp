#include "dialogs/MessageBoxWidget4.h"

#include "dialogs/MessageBoxForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QResizeEvent>

MessageBoxWidget4::MessageBoxWidget4(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = MessageBoxForm::rootGrid(this);
    for (int i = 1; i <= 2; ++i)
        mCheckBoxes.append(MessageBoxForm::checkBox(this, QStringLiteral("CheckBox%1").arg(i)));
    mPushButton1 = MessageBoxForm::button(this, QStringLiteral("PushButton1"), MessageBoxForm::greyButtonStyle());
    mPushButton2 = MessageBoxForm::button(this, QStringLiteral("PushButton2"), MessageBoxForm::greenButtonStyle());

    MessageBoxForm::addSpacerRow(grid, 60);
    MessageBoxForm::addChoiceBlock(grid, mCheckBoxes, 60, 105);
    MessageBoxForm::addSpacerRow(grid, 160);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mPushButton1, nullptr, mPushButton2, nullptr}, {100, 80, 10, 80, 100},
                                  55);
    MessageBoxForm::addSpacerRow(grid, 60);
    QMetaObject::connectSlotsByName(this);

    mCheckBoxes.at(0)->setChecked(true);
    setLanguage(QStringLiteral("English"));
}

MessageBoxWidget4* MessageBoxWidget4::setFont(QFont font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

MessageBoxWidget4* MessageBoxWidget4::setLanguage(QString language)
{
    if (language == QLatin1String("English")) {
        mCheckBoxes.at(0)->setText(QStringLiteral("Reset device, keep configs 1/2"));
        mCheckBoxes.at(1)->setText(QStringLiteral("Reset device, clear configs 1/2"));
        mPushButton1->setText(QStringLiteral("Cancel"));
        mPushButton2->setText(QStringLiteral("Ok"));
    } else if (language == QLatin1String("Chinese")) {
        mCheckBoxes.at(0)->setText(QStringLiteral("恢复出厂设置，但保留用户配置 1/2"));
        mCheckBoxes.at(1)->setText(QStringLiteral("恢复出厂设置，且清除用户配置 1/2"));
        mPushButton1->setText(QStringLiteral("取消"));
        mPushButton2->setText(QStringLiteral("确定"));
    }
    return this;
}

void MessageBoxWidget4::resizeEvent(QResizeEvent*)
{
    MessageBoxForm::fitChoiceFonts(mFont, mCheckBoxes, {mPushButton1, mPushButton2});
}

void MessageBoxWidget4::choose(QCheckBox* box, int state, const QString& choice)
{
    if (MessageBoxForm::selectExclusive(mCheckBoxes, box, state))
        mChoice = choice;
}

void MessageBoxWidget4::on_CheckBox1_stateChanged(int arg1)
{
    choose(mCheckBoxes.at(0), arg1, QStringLiteral("Item1"));
}

void MessageBoxWidget4::on_CheckBox2_stateChanged(int arg1)
{
    choose(mCheckBoxes.at(1), arg1, QStringLiteral("Item2"));
}

void MessageBoxWidget4::on_PushButton1_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Cancel"), mChoice);
}

void MessageBoxWidget4::on_PushButton2_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Ok"), mChoice);
}
