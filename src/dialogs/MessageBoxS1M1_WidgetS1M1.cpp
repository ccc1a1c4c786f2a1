/*
 * Lays out three labels over two buttons by hand, without a layout object: resizeEvent() derives
 * every rectangle and the shared font from the current size. The colour setters each rebuild the
 * style sheet of one child and return the widget, so calls can be chained. Both buttons end in one
 * slot, which sends a fixed word through buttonClicked(); closing the dialog is left to whoever is
 * connected.
 */
#include "dialogs/MessageBoxS1M1_WidgetS1M1.h"

#include "app/GlobalFont.h"

namespace {

QString labelStyle(const QColor& colour)
{
    return QStringLiteral("QLabel {   color: %1;   background-color: transparent;}").arg(colour.name());
}

// QColor::name() yields "#rrggbb", so grey (166, 166, 166) is written as "#a6a6a6" and an alpha
// value is dropped.
QString buttonStyle(const QColor& text, const QColor& background)
{
    return QStringLiteral("QPushButton {   color: %1;   background-color: %2;}QPushButton:hover {   border: 2px solid "
                          "gray;   border-radius: 3px;}")
        .arg(text.name(), background.name());
}

} // namespace

MessageBoxS1M1_WidgetS1M1::MessageBoxS1M1_WidgetS1M1(QWidget* parent) : QWidget(parent)
{
    // The children are members, so they are destroyed before the QWidget base and have left its
    // child list by the time it deletes its children.
    for (QLabel* label : {&mLabel1, &mLabel2, &mLabel3}) {
        label->setParent(this);
        label->setAlignment(Qt::AlignCenter);
    }
    mLabel1.setObjectName(QStringLiteral("label1"));
    mLabel2.setObjectName(QStringLiteral("label2"));
    mLabel3.setObjectName(QStringLiteral("label3"));
    mPushButtonYes.setParent(this);
    mPushButtonYes.setObjectName(QStringLiteral("pushButtonYes"));
    mPushButtonNo.setParent(this);
    mPushButtonNo.setObjectName(QStringLiteral("pushButtonNo"));
    const QColor black(0, 0, 0);
    const QColor grey(166, 166, 166);
    setLabel1Color(black)->setLabel2Color(black)->setLabel3Color(black);
    setYesButtonColor(black, grey)->setNoButtonColor(black, grey);
    connect(&mPushButtonYes, &QPushButton::clicked, this, &MessageBoxS1M1_WidgetS1M1::in_mPushButtonAll_clicked);
    connect(&mPushButtonNo, &QPushButton::clicked, this, &MessageBoxS1M1_WidgetS1M1::in_mPushButtonAll_clicked);
}

MessageBoxS1M1_WidgetS1M1* MessageBoxS1M1_WidgetS1M1::setLabel1Color(QColor colour)
{
    mLabel1.setStyleSheet(labelStyle(colour));
    return this;
}

MessageBoxS1M1_WidgetS1M1* MessageBoxS1M1_WidgetS1M1::setLabel2Color(QColor colour)
{
    mLabel2.setStyleSheet(labelStyle(colour));
    return this;
}

MessageBoxS1M1_WidgetS1M1* MessageBoxS1M1_WidgetS1M1::setLabel3Color(QColor colour)
{
    mLabel3.setStyleSheet(labelStyle(colour));
    return this;
}

MessageBoxS1M1_WidgetS1M1* MessageBoxS1M1_WidgetS1M1::setYesButtonColor(QColor text, QColor background)
{
    mPushButtonYes.setStyleSheet(buttonStyle(text, background));
    return this;
}

MessageBoxS1M1_WidgetS1M1* MessageBoxS1M1_WidgetS1M1::setNoButtonColor(QColor text, QColor background)
{
    mPushButtonNo.setStyleSheet(buttonStyle(text, background));
    return this;
}

// sender() tells the two buttons apart by address, so captions and object names play no part.
// Called directly instead of through a signal, the slot has no sender and emits nothing.
void MessageBoxS1M1_WidgetS1M1::in_mPushButtonAll_clicked()
{
    if (sender() == &mPushButtonYes)
        emit buttonClicked(QStringLiteral("Yes"));
    else if (sender() == &mPushButtonNo)
        emit buttonClicked(QStringLiteral("No"));
}

void MessageBoxS1M1_WidgetS1M1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int W = width();
    const int H = height();
    const int c = int(float(W) / 100 * 10);
    const int g = int(float(W) / 100 * 20);
    const int e = int(float(H) / 100 * 10);
    const int f = int(float(H) / 100 * 5);
    // Four equal rows share what is left after the top and bottom margins and three gaps. At 300 x
    // 200, e is 20, f is 10 and r is (200 - 40 - 30) / 4 = 32, so the labels start at 20, 62 and
    // 104 and the buttons at 146.
    const int r = (H - 2 * e - 3 * f) / 4;
    mLabel1.setGeometry(0, e, W, r);
    mLabel2.setGeometry(0, e + f + r, W, r);
    mLabel3.setGeometry(0, e + 2 * r + 2 * f, W, r);
    // At width 300 the side margins are 30 and the gap 60, so each button is 90 wide, at x 30 and
    // 180.
    const int bw = (W - 2 * c - g) / 2;
    const int y = e + 3 * r + 3 * f;
    mPushButtonYes.setGeometry(c, y, bw, r);
    mPushButtonNo.setGeometry(c + bw + g, y, bw, r);
    // A result of 0 or less keeps the previous size, since QFont accepts only point sizes above 0.
    const int size = GlobalFont::fitPointSizeToHeight(mFont, r);
    if (size > 0)
        mFont.setPointSize(size);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{&mLabel1, &mLabel2, &mLabel3, &mPushButtonYes, &mPushButtonNo})
        widget->setFont(mFont);
}
