/*
 * Stacks a message, a workspace name and two buttons in a stretch-driven grid and gives them one
 * font fitted to the widget's height. Each click is sent on through attributeChanged() as a fixed
 * word that differs from the button's caption. The language can be switched at run time without
 * losing the name.
 */
#include "dialogs/MessageBoxWidget2.h"

#include "app/GlobalFont.h"
#include "dialogs/MessageBoxForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

MessageBoxWidget2::MessageBoxWidget2(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = MessageBoxForm::rootGrid(this);
    mLabel1 = MessageBoxForm::label(this, QStringLiteral("Label1"), MessageBoxForm::whiteLabelStyle());
    mLabel2 = MessageBoxForm::label(this, QStringLiteral("Label2"), MessageBoxForm::whiteLabelStyle());
    mPushButton1 = MessageBoxForm::button(this, QStringLiteral("PushButton1"), MessageBoxForm::greyButtonStyle());
    mPushButton2 = MessageBoxForm::button(this, QStringLiteral("PushButton2"), MessageBoxForm::greenButtonStyle());

    // The row factors add up to 251, with 60 above the text and 97 below the buttons, so the
    // content sits above the middle.
    MessageBoxForm::addSpacerRow(grid, 60);
    MessageBoxForm::addWidgetRow(grid, mLabel1, 20);
    MessageBoxForm::addSpacerRow(grid, 4);
    MessageBoxForm::addWidgetRow(grid, mLabel2, 20);
    MessageBoxForm::addSpacerRow(grid, 20);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mPushButton1, nullptr, mPushButton2, nullptr}, {100, 80, 10, 80, 100},
                                  30);
    MessageBoxForm::addSpacerRow(grid, 97);
    // Must follow the creation of the buttons: it looks up children named PushButton1 and
    // PushButton2 to connect the on_..._clicked() slots.
    QMetaObject::connectSlotsByName(this);

    setLanguage(QStringLiteral("English"));
}

// Stores the font and runs resizeEvent() by hand, since an unchanged size triggers none. The given
// point size is overwritten by the fit; family and weight survive.
MessageBoxWidget2* MessageBoxWidget2::setFont(QFont font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

// Only mLabel1 and the captions change; an unknown language changes nothing.
MessageBoxWidget2* MessageBoxWidget2::setLanguage(QString language)
{
    if (language == QLatin1String("English")) {
        mLabel1->setText(QStringLiteral("A workspace with this name already exists"));
        mPushButton1->setText(QStringLiteral("Overwrite"));
        mPushButton2->setText(QStringLiteral("Cancel"));
    } else if (language == QLatin1String("Chinese")) {
        mLabel1->setText(QStringLiteral("该工作区文件名已经存在"));
        mPushButton1->setText(QStringLiteral("覆盖"));
        mPushButton2->setText(QStringLiteral("取消"));
    }
    return this;
}

MessageBoxWidget2* MessageBoxWidget2::setWorkspaceName(QString text)
{
    mLabel2->setText(text);
    return this;
}

void MessageBoxWidget2::resizeEvent(QResizeEvent*)
{
    // The target height is a twelfth of the widget's, in whole pixels: 200 gives 16. Width is not
    // considered, so a long name does not shrink the font.
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, height() / 12));
    mLabel1->setFont(mFont);
    mLabel2->setFont(mFont);
    mPushButton1->setFont(mFont);
    mPushButton2->setFont(mFont);
}

// The caption reads "Overwrite", but the word sent is "Override"; receivers must compare with the
// latter.
void MessageBoxWidget2::on_PushButton1_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Override"), QStringLiteral("1"));
}

// The cancel button sends "Continue", not "Cancel", so code that handles several of these boxes
// cannot rely on one common word for it.
void MessageBoxWidget2::on_PushButton2_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Continue"), QStringLiteral("1"));
}
