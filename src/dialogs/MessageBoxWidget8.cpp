#include "dialogs/MessageBoxWidget8.h"

#include "app/GlobalFont.h"
#include "dialogs/MessageBoxForm.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

MessageBoxWidget8::MessageBoxWidget8(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = MessageBoxForm::rootGrid(this);
    mLabelTitle = MessageBoxForm::label(this, QStringLiteral("LabelTitle"), MessageBoxForm::whiteLabelStyle());
    mLabelDetail = MessageBoxForm::label(this, QStringLiteral("LabelDetail"), MessageBoxForm::redLabelStyle());
    mPushButtonOk = MessageBoxForm::button(this, QStringLiteral("PushButtonOk"), MessageBoxForm::greenButtonStyle());

    MessageBoxForm::addSpacerRow(grid, 60);
    MessageBoxForm::addWidgetRow(grid, mLabelTitle, 20);
    MessageBoxForm::addSpacerRow(grid, 4);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mLabelDetail, nullptr}, {5, 100, 5}, 20);
    MessageBoxForm::addSpacerRow(grid, 20);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mPushButtonOk, nullptr}, {145, 80, 145}, 30);
    MessageBoxForm::addSpacerRow(grid, 97);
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
    if (language == QLatin1String("English"))
        mPushButtonOk->setText(QStringLiteral("Ok"));
    else if (language == QLatin1String("Chinese"))
        mPushButtonOk->setText(QStringLiteral("确定"));
    return this;
}

MessageBoxWidget8* MessageBoxWidget8::setTitle(QString text)
{
    mLabelTitle->setText(text);
    return this;
}

MessageBoxWidget8* MessageBoxWidget8::setDetail(QString text)
{
    mDetail = text;
    showDetail();
    return this;
}

QString MessageBoxWidget8::title() const
{
    return mLabelTitle->text();
}

void MessageBoxWidget8::showDetail()
{
    const int width = mLabelDetail->width();
    mLabelDetail->setText(width > 0 ? QFontMetrics(mLabelDetail->font()).elidedText(mDetail, Qt::ElideMiddle, width)
                                    : mDetail);
    mLabelDetail->setToolTip(mDetail);
}

void MessageBoxWidget8::resizeEvent(QResizeEvent*)
{
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, height() / 12));
    mLabelTitle->setFont(mFont);
    mPushButtonOk->setFont(mFont);
    QFont smaller = mFont;
    smaller.setPointSize(qMax(1, mFont.pointSize() - 2));
    mLabelDetail->setFont(smaller);
    showDetail();
}

void MessageBoxWidget8::on_PushButtonOk_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Ok"), QStringLiteral("1"));
}
