#include "dialogs/MessageBoxWidget3.h"

#include "dialogs/MessageBoxForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QResizeEvent>

MessageBoxWidget3::MessageBoxWidget3(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = MessageBoxForm::rootGrid(this);
    for (int i = 1; i <= 3; ++i)
        mCheckBoxes.append(MessageBoxForm::checkBox(this, QStringLiteral("CheckBox%1").arg(i)));
    mPushButton1 = MessageBoxForm::button(this, QStringLiteral("PushButton1"), MessageBoxForm::greyButtonStyle());
    mPushButton2 = MessageBoxForm::button(this, QStringLiteral("PushButton2"), MessageBoxForm::greenButtonStyle());

    MessageBoxForm::addSpacerRow(grid, 60);
    MessageBoxForm::addChoiceBlock(grid, mCheckBoxes, 60, 200);
    MessageBoxForm::addSpacerRow(grid, 65);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mPushButton1, nullptr, mPushButton2, nullptr}, {100, 80, 10, 80, 100},
                                  55);
    MessageBoxForm::addSpacerRow(grid, 60);
    QMetaObject::connectSlotsByName(this);

    mCheckBoxes.at(0)->setChecked(true);
    setLanguage(QStringLiteral("English"));
}

MessageBoxWidget3* MessageBoxWidget3::setFont(QFont font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

MessageBoxWidget3* MessageBoxWidget3::setLanguage(QString language)
{
    if (language == QLatin1String("English")) {
        mCheckBoxes.at(0)->setText(QStringLiteral("Save current workspace and download to device"));
        mCheckBoxes.at(1)->setText(QStringLiteral("Save as new workspace and download to device"));
        mCheckBoxes.at(2)->setText(QStringLiteral("Download to device only"));
        mPushButton1->setText(QStringLiteral("Cancel"));
        mPushButton2->setText(QStringLiteral("Ok"));
    } else if (language == QLatin1String("Chinese")) {
        mCheckBoxes.at(0)->setText(QStringLiteral("保存当前工作区并下载到设备"));
        mCheckBoxes.at(1)->setText(QStringLiteral("另存为新工作区并下载到设备"));
        mCheckBoxes.at(2)->setText(QStringLiteral("仅下载到设备"));
        mPushButton1->setText(QStringLiteral("取消"));
        mPushButton2->setText(QStringLiteral("确定"));
    }
    return this;
}

void MessageBoxWidget3::resizeEvent(QResizeEvent*)
{
    MessageBoxForm::fitChoiceFonts(mFont, mCheckBoxes, {mPushButton1, mPushButton2});
}

void MessageBoxWidget3::choose(QCheckBox* box, int state, const QString& choice)
{
    if (MessageBoxForm::selectExclusive(mCheckBoxes, box, state))
        mChoice = choice;
}

void MessageBoxWidget3::on_CheckBox1_stateChanged(int arg1)
{
    choose(mCheckBoxes.at(0), arg1, QStringLiteral("Item1"));
}

void MessageBoxWidget3::on_CheckBox2_stateChanged(int arg1)
{
    choose(mCheckBoxes.at(1), arg1, QStringLiteral("Item2"));
}

void MessageBoxWidget3::on_CheckBox3_stateChanged(int arg1)
{
    choose(mCheckBoxes.at(2), arg1, QStringLiteral("Item3"));
}

void MessageBoxWidget3::on_PushButton1_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Cancel"), mChoice);
}

void MessageBoxWidget3::on_PushButton2_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Ok"), mChoice);
}
