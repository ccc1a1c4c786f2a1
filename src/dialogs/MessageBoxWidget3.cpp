/*
 * Specialises the shared choice widget with three options, their texts in two languages and one
 * slot per check box that passes the box's index on.
 */
#include "dialogs/MessageBoxWidget3.h"

#include <QCheckBox>

MessageBoxWidget3::MessageBoxWidget3(QWidget* parent) : MessageBoxChoiceWidget(parent, 3, 200, 65)
{
    // Runs here and not in the base constructor, where metaObject() does not yet know this class's
    // slots. It also precedes setChecked(), so that checking the first box already reaches
    // choose(0, Qt::Checked).
    QMetaObject::connectSlotsByName(this);
    checkBox(0)->setChecked(true);
    setLanguage(QStringLiteral("English"));
}

MessageBoxWidget3* MessageBoxWidget3::setFont(QFont font)
{
    storeFont(font);
    return this;
}

MessageBoxWidget3* MessageBoxWidget3::setLanguage(QString language)
{
    if (language == QLatin1String("English")) {
        // The order of the texts follows the box indexes 0 to 2.
        setTexts({QStringLiteral("Save current workspace and download to device"),
                  QStringLiteral("Save as new workspace and download to device"),
                  QStringLiteral("Download to device only")},
                 QStringLiteral("Cancel"), QStringLiteral("Ok"));
    } else if (language == QLatin1String("Chinese")) {
        setTexts({QStringLiteral("保存当前工作区并下载到设备"), QStringLiteral("另存为新工作区并下载到设备"),
                  QStringLiteral("仅下载到设备")},
                 QStringLiteral("取消"), QStringLiteral("确定"));
    }
    return this;
}

// Object names count from 1 and choose() from 0. The signal also fires on unchecking, so arg1 may
// be 0.
void MessageBoxWidget3::on_CheckBox1_stateChanged(int arg1)
{
    choose(0, arg1);
}

void MessageBoxWidget3::on_CheckBox2_stateChanged(int arg1)
{
    choose(1, arg1);
}

void MessageBoxWidget3::on_CheckBox3_stateChanged(int arg1)
{
    choose(2, arg1);
}
