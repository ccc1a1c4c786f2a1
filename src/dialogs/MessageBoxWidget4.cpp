/*
 * Specialises the shared choice widget with two reset options, their texts in two languages and a
 * slot per check box.
 */
#include "dialogs/MessageBoxWidget4.h"

#include <QCheckBox>

MessageBoxWidget4::MessageBoxWidget4(QWidget* parent) : MessageBoxChoiceWidget(parent, 2, 105, 160)
{
    // The slots are connected before the first box is checked, so the initial choice, keeping the
    // configurations, passes through choose() like a user's click.
    QMetaObject::connectSlotsByName(this);
    checkBox(0)->setChecked(true);
    setLanguage(QStringLiteral("English"));
}

MessageBoxWidget4* MessageBoxWidget4::setFont(QFont font)
{
    storeFont(font);
    return this;
}

MessageBoxWidget4* MessageBoxWidget4::setLanguage(QString language)
{
    if (language == QLatin1String("English")) {
        // Index 0 keeps the configurations and index 1 clears them; swapping the texts would
        // change what each index means and which option is preselected.
        setTexts({QStringLiteral("Reset device, keep configs 1/2"), QStringLiteral("Reset device, clear configs 1/2")},
                 QStringLiteral("Cancel"), QStringLiteral("Ok"));
    } else if (language == QLatin1String("Chinese")) {
        setTexts(
            {QStringLiteral("恢复出厂设置，但保留用户配置 1/2"), QStringLiteral("恢复出厂设置，且清除用户配置 1/2")},
            QStringLiteral("取消"), QStringLiteral("确定"));
    }
    return this;
}

void MessageBoxWidget4::on_CheckBox1_stateChanged(int arg1)
{
    choose(0, arg1);
}

void MessageBoxWidget4::on_CheckBox2_stateChanged(int arg1)
{
    choose(1, arg1);
}
