#include "dialogs/MessageBoxWidget8.h"

#include "app/GlobalFont.h"
#include "dialogs/MessageBoxForm.h"

#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

MessageBoxWidget8::MessageBoxWidget8(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = MessageBoxForm::rootGrid(this);
    setMinimumSize(30, 20);
    mLabel1 = MessageBoxForm::label(this, QStringLiteral("Label1"), MessageBoxForm::whiteLabelStyle());
    mLabel2 =
        MessageBoxForm::label(this, QStringLiteral("Label2"), QStringLiteral("QLabel {   color: rgb(161, 161, 161);}"));
    mLabel2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mLabel3 = MessageBoxForm::label(this, QStringLiteral("Label3"), MessageBoxForm::redLabelStyle());
    mPushButton1 = MessageBoxForm::button(this, QStringLiteral("PushButton1"), MessageBoxForm::greenButtonStyle());

    MessageBoxForm::addSpacerRow(grid, 12);
    MessageBoxForm::addWidgetRow(grid, mLabel1, 12);
    MessageBoxForm::addSpacerRow(grid, 4);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mLabel2, nullptr}, {4, 92, 4}, 10);
    MessageBoxForm::addSpacerRow(grid, 4);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mLabel3, nullptr}, {4, 92, 4}, 10);
    MessageBoxForm::addSpacerRow(grid, 10);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mPushButton1, nullptr}, {100, 80, 100}, 19);
    MessageBoxForm::addSpacerRow(grid, 22);
    QMetaObject::connectSlotsByName(this);

    setLanguage(QStringLiteral("English"));
}

MessageBoxWidget8* MessageBoxWidget8::setFont(QFont font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

MessageBoxWidget8* MessageBoxWidget8::setLanguage(QString language)
{
    if (language == QLatin1String("Chinese")) {
        mLabel1->setText(QStringLiteral("工作区无法保存"));
        mLabel3->setText(QStringLiteral("更改仍保留在窗口和设备上"));
        mPushButton1->setText(QStringLiteral("确定"));
    } else {
        mLabel1->setText(QStringLiteral("Workspace cannot be saved"));
        mLabel3->setText(QStringLiteral("Your changes stay in the window and on the device."));
        mPushButton1->setText(QStringLiteral("Ok"));
    }
    return this;
}

MessageBoxWidget8* MessageBoxWidget8::setPath(QString path)
{
    mPath = QDir::toNativeSeparators(path);
    mLabel2->setToolTip(mPath);
    showPath();
    return this;
}

void MessageBoxWidget8::showPath()
{
    mLabel2->setText(QFontMetrics(mLabel2->font()).elidedText(mPath, Qt::ElideMiddle, qMax(1, mLabel2->width())));
}

void MessageBoxWidget8::resizeEvent(QResizeEvent*)
{
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, height() / 12));
    mLabel1->setFont(mFont);
    mPushButton1->setFont(mFont);
    QFont smaller = mFont;
    smaller.setPointSize(qMax(1, mFont.pointSize() - 3));
    mLabel2->setFont(smaller);
    mLabel3->setFont(smaller);
    showPath();
}

void MessageBoxWidget8::on_PushButton1_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Ok"), QStringLiteral("1"));
}
