/*
 * Shows an available and a current version over two buttons and a check box, in a stretch-driven
 * grid whose fonts and check-box style are recomputed on resize. The chosen language is remembered
 * because the version lines are composed later from it. Button clicks and check-box changes all
 * leave through attributeChanged(), told apart by the attribute word.
 */
#include "dialogs/MessageBoxWidget5.h"

#include "app/GlobalFont.h"
#include "dialogs/MessageBoxForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {

// %1 is the gap between indicator and text; %2 appears twice, as width and height, which keeps the
// indicator square.
const QString kCheckBoxTemplate = QStringLiteral(
    "QCheckBox {    color: rgb(255, 255, 255);    spacing: %1px;}QCheckBox::indicator {    width: %2px;    height: "
    "%2px;}QCheckBox::indicator:unchecked {    image: url(:/Icon/CheckBox_Uncheck.png);}QCheckBox::indicator:checked "
    "{    image: url(:/Icon/CheckBox_Checked.png);}");

// Works on its own copy, so the caller's font keeps its size. The floor of 1 keeps the size valid:
// 12 less 4 gives 8, 3 less 4 gives 1.
QFont smallerBy(QFont font, int points)
{
    font.setPointSize(qMax(1, font.pointSize() - points));
    return font;
}

} // namespace

MessageBoxWidget5::MessageBoxWidget5(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = MessageBoxForm::rootGrid(this);
    // An explicit minimum takes the place of the one the grid would derive from its children, so
    // the widget can shrink below their size hints.
    setMinimumSize(30, 20);
    mLabel1 =
        MessageBoxForm::label(this, QStringLiteral("Label1"), QStringLiteral("QLabel {   color: rgb(255, 255, 255);}"));
    mLabel2 =
        MessageBoxForm::label(this, QStringLiteral("Label2"), QStringLiteral("QLabel {   color: rgb(102, 102, 102);}"));
    mPushButton1 = MessageBoxForm::button(this, QStringLiteral("PushButton1"),
                                          QStringLiteral("QPushButton {   background-color: rgb(48, 48, 48);   color: "
                                                         "rgb(255, 255, 255);   border: none;   border-radius: 8px;}"));
    mPushButton2 = MessageBoxForm::button(this, QStringLiteral("PushButton2"),
                                          QStringLiteral("QPushButton {   background-color: rgb(1, 150, 65);   color: "
                                                         "rgb(255, 255, 255);   border: none;   border-radius: 8px;}"));
    mCheckBox = MessageBoxForm::checkBox(this, QStringLiteral("CheckBox"));

    MessageBoxForm::addSpacerRow(grid, 13);
    MessageBoxForm::addWidgetRow(grid, mLabel1, 5);
    MessageBoxForm::addSpacerRow(grid, 1);
    MessageBoxForm::addWidgetRow(grid, mLabel2, 5);
    MessageBoxForm::addSpacerRow(grid, 5);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mPushButton1, nullptr, mPushButton2, nullptr}, {13, 8, 1, 8, 13}, 7);
    MessageBoxForm::addSpacerRow(grid, 12);
    // The check box gets 5 of 17 parts of the width after a margin of 2, which puts it towards the
    // left, unlike the centred buttons.
    MessageBoxForm::addColumnsRow(grid, {nullptr, mCheckBox, nullptr}, {2, 5, 10}, 5);
    MessageBoxForm::addSpacerRow(grid, 10);
    // Links the two click slots and on_CheckBox_stateChanged() by the object names given above.
    QMetaObject::connectSlotsByName(this);

    setLanguage(QStringLiteral("English"));
}

// The explicit resizeEvent() applies the new font at once, as no resize follows from a font change
// alone; the point size is then set by the fit.
MessageBoxWidget5* MessageBoxWidget5::setFont(QFont font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

// Resets both version lines to fixed sample numbers, so call setVersion() after each language
// change, not before.
MessageBoxWidget5* MessageBoxWidget5::setLanguage(QString language)
{
    // Stored even when the language is unknown; the texts then stay as they are and setVersion()
    // has no effect.
    mLanguage = language;
    if (language == QLatin1String("English")) {
        mLabel1->setText(QStringLiteral("Available version : V0.1.0"));
        mLabel2->setText(QStringLiteral("Current version : V0.0.0"));
        mPushButton1->setText(QStringLiteral("Cancel"));
        mPushButton2->setText(QStringLiteral("Update"));
        mCheckBox->setText(QStringLiteral("Don't check for updates"));
    } else if (language == QLatin1String("Chinese")) {
        mLabel1->setText(QStringLiteral("最新版本 : V0.1.0"));
        mLabel2->setText(QStringLiteral("当前版本 : V0.0.0"));
        mPushButton1->setText(QStringLiteral("取消"));
        mPushButton2->setText(QStringLiteral("更新"));
        mCheckBox->setText(QStringLiteral("不再检查更新"));
    }
    return this;
}

// The current version comes first in the arguments but is shown on the second line. The "V" is
// added here: "0.2.0" as available gives "Available version : V0.2.0".
MessageBoxWidget5* MessageBoxWidget5::setVersion(QString current, QString available)
{
    if (mLanguage == QLatin1String("English")) {
        mLabel1->setText(QStringLiteral("Available version : V") + available);
        mLabel2->setText(QStringLiteral("Current version : V") + current);
    } else if (mLanguage == QLatin1String("Chinese")) {
        mLabel1->setText(QStringLiteral("最新版本 : V") + available);
        mLabel2->setText(QStringLiteral("当前版本 : V") + current);
    }
    return this;
}

void MessageBoxWidget5::resizeEvent(QResizeEvent*)
{
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, height() / 12));
    mLabel1->setFont(mFont);
    mPushButton1->setFont(mFont);
    mPushButton2->setFont(mFont);
    const QFont smaller = smallerBy(mFont, 4);
    mLabel2->setFont(smaller);
    mCheckBox->setFont(smaller);
    // Both sizes follow the widget's height, not the row's: at 200 the gap is 4 pixels and the
    // indicator 10. They may be fractional, as 250 gives 12.5 for the indicator.
    mCheckBox->setStyleSheet(kCheckBoxTemplate.arg(QString::number(height() * 0.02), QString::number(height() * 0.05)));
}

void MessageBoxWidget5::on_PushButton1_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Cancel"), QStringLiteral("1"));
}

void MessageBoxWidget5::on_PushButton2_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Update"), QStringLiteral("1"));
}

// The box is worded negatively, so checking it reports "AutoCheckOFF" and unchecking it
// "AutoCheckON". The signal follows the state, so a change made by code is reported as well as a
// click.
void MessageBoxWidget5::on_CheckBox_stateChanged(int arg1)
{
    emit attributeChanged(QString(),
                          arg1 == Qt::Checked ? QStringLiteral("AutoCheckOFF") : QStringLiteral("AutoCheckON"),
                          QStringLiteral("1"));
}
