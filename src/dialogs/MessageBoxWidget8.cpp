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
    setMinimumSize(30, 20);
    mLabelTitle = MessageBoxForm::label(this, QStringLiteral("LabelTitle"), MessageBoxForm::whiteLabelStyle());
    mLabelDetail = MessageBoxForm::label(this, QStringLiteral("LabelDetail"),
                                         QStringLiteral("QLabel {   color: rgb(161, 161, 161);}"));
    mLabelDetail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mLabelNote = MessageBoxForm::label(this, QStringLiteral("LabelNote"), MessageBoxForm::redLabelStyle());
    mPushButtonOk = MessageBoxForm::button(this, QStringLiteral("PushButtonOk"), MessageBoxForm::greenButtonStyle());

    MessageBoxForm::addSpacerRow(grid, 12);
    MessageBoxForm::addWidgetRow(grid, mLabelTitle, 12);
    MessageBoxForm::addSpacerRow(grid, 4);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mLabelDetail, nullptr}, {4, 92, 4}, 10);
    MessageBoxForm::addSpacerRow(grid, 4);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mLabelNote, nullptr}, {4, 92, 4}, 10);
    MessageBoxForm::addSpacerRow(grid, 10);
    MessageBoxForm::addColumnsRow(grid, {nullptr, mPushButtonOk, nullptr}, {100, 80, 100}, 19);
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
    mPushButtonOk->setText(language == QLatin1String("Chinese") ? QStringLiteral("确定") : QStringLiteral("Ok"));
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
    mLabelDetail->setToolTip(mDetail);
    showDetail();
    return this;
}

MessageBoxWidget8* MessageBoxWidget8::setNote(QString text)
{
    mLabelNote->setText(text);
    return this;
}

QString MessageBoxWidget8::title() const
{
    return mLabelTitle->text();
}

QString MessageBoxWidget8::note() const
{
    return mLabelNote->text();
}

void MessageBoxWidget8::showDetail()
{
    const int width = mLabelDetail->width();
    mLabelDetail->setText(width > 0 ? QFontMetrics(mLabelDetail->font()).elidedText(mDetail, Qt::ElideMiddle, width)
                                    : mDetail);
}

void MessageBoxWidget8::resizeEvent(QResizeEvent*)
{
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, height() / 12));
    mLabelTitle->setFont(mFont);
    mPushButtonOk->setFont(mFont);
    QFont smaller = mFont;
    smaller.setPointSize(qMax(1, mFont.pointSize() - 3));
    mLabelDetail->setFont(smaller);
    mLabelNote->setFont(smaller);
    showDetail();
}

void MessageBoxWidget8::on_PushButtonOk_clicked()
{
    emit attributeChanged(QString(), QStringLiteral("Ok"), QStringLiteral("1"));
}
