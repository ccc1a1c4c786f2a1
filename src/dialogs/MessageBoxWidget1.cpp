/*
 * Fills a stretch-driven grid with an icon, three text lines and two buttons, and refits the fonts
 * whenever the height changes. Clicks reach the slots through Qt's naming convention and leave as
 * attributeChanged() with an empty object name, the button's word and "1". Texts come from
 * setLanguage(), except the workspace name, which the caller supplies.
 */
#include "dialogs/MessageBoxWidget1.h"

#include "app/GlobalFont.h"
#include "dialogs/MessageBoxForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

MessageBoxWidget1::MessageBoxWidget1(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = MessageBoxForm::rootGrid(this);
    mLabel1 = MessageBoxForm::label(this, QStringLiteral("Label1"),
                                    QStringLiteral("QLabel {   image: url(:/Icon/Trash.png);}"));
    mLabel2 = MessageBoxForm::label(this, QStringLiteral("Label2"), MessageBoxForm::whiteLabelStyle());
    mLabel3 = MessageBoxForm::label(this, QStringLiteral("Label3"), MessageBoxForm::whiteLabelStyle());
    mLabel4 = MessageBoxForm::label(this, QStringLiteral("Label4"), MessageBoxForm::redLabelStyle());
    mPushButton1 = MessageBoxForm::button(this, QStringLiteral("PushButton1"), MessageBoxForm::greyButtonStyle());
    mPushButton2 = MessageBoxForm::button(this, QStringLiteral("PushButton2"), MessageBoxForm::redButtonStyle());

    // The stretch factors of the rows add up to 163, so the icon row takes 60/163 of the height,
    // about 120 of 326 pixels.
    MessageBoxForm::addSpacerRow(grid, 2);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mLabel1, nullptr}, {10, 20, 10}, 60);
    MessageBoxForm::addSpacerRow(grid, 3);
    MessageBoxForm::addWidgetRow(grid, mLabel2, 12);
    MessageBoxForm::addSpacerRow(grid, 3);
    MessageBoxForm::addWidgetRow(grid, mLabel3, 12);
    MessageBoxForm::addSpacerRow(grid, 6);
    MessageBoxForm::addWidgetRow(grid, mLabel4, 12);
    MessageBoxForm::addSpacerRow(grid, 12);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mPushButton1, nullptr, mPushButton2, nullptr}, {100, 80, 10, 80, 100},
                                  19);
    MessageBoxForm::addSpacerRow(grid, 22);
    // Connects on_PushButton1_clicked() and its sibling by object name, so the buttons must
    // already exist as named children; renaming a button or a slot alone breaks the link without a
    // compile error.
    QMetaObject::connectSlotsByName(this);

    setLanguage(QStringLiteral("English"));
}

// Hides the non-virtual QWidget::setFont(), so a call through a QWidget pointer does not come
// here. The size is unchanged and Qt would send no resize, hence the direct call to resizeEvent(),
// which replaces the font's point size with the fitted one and keeps its other properties.
MessageBoxWidget1* MessageBoxWidget1::setFont(QFont font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

// A language other than "English" or "Chinese" leaves the current texts in place. The workspace
// name in mLabel3 is not touched by a switch.
MessageBoxWidget1* MessageBoxWidget1::setLanguage(QString language)
{
    if (language == QLatin1String("English")) {
        mLabel2->setText(QStringLiteral("Delete workspace"));
        mLabel4->setText(QStringLiteral("Once deleted, it cannot be recovered."));
        mPushButton1->setText(QStringLiteral("Cancel"));
        mPushButton2->setText(QStringLiteral("Ok"));
    } else if (language == QLatin1String("Chinese")) {
        mLabel2->setText(QStringLiteral("删除工作区"));
        mLabel4->setText(QStringLiteral("删除后将无法恢复"));
        mPushButton1->setText(QStringLiteral("取消"));
        mPushButton2->setText(QStringLiteral("确定"));
    }
    return this;
}

MessageBoxWidget1* MessageBoxWidget1::setWorkspaceName(QString text)
{
    mLabel3->setText(text);
    return this;
}

void MessageBoxWidget1::resizeEvent(QResizeEvent*)
{
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, height() / 12));
    mLabel2->setFont(mFont);
    mLabel3->setFont(mFont);
    mPushButton1->setFont(mFont);
    mPushButton2->setFont(mFont);
    QFont smaller = mFont;
    // The warning is 2 points smaller than the rest, with a floor of 1 because QFont rejects sizes
    // of 0 and below: 14 becomes 12, 2 becomes 1.
    smaller.setPointSize(qMax(1, mFont.pointSize() - 2));
    mLabel4->setFont(smaller);
}

// The word sent stays "Cancel" whatever language the caption is in, so receivers can compare it.
void MessageBoxWidget1::on_PushButton1_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Cancel"), QStringLiteral("1"));
}

void MessageBoxWidget1::on_PushButton2_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Ok"), QStringLiteral("1"));
}
