/*
 * Lays out three radio buttons over a confirm and a cancel button by hand, recomputing rectangles,
 * font and indicator size on each resize. A button group gives the options their ids and keeps
 * them exclusive. Selecting an option reports nothing by itself: the group is read only when
 * confirm is clicked, and the id then leaves through buttonClicked().
 */
#include "dialogs/MessageBoxS2M1_WidgetS2M1.h"

#include "app/GlobalFont.h"

namespace {

QString radioStyle(const QColor& colour)
{
    return QStringLiteral("QRadioButton { color: %1; }").arg(colour.name());
}

// The two-argument arg() fills both markers in one pass; the colours arrive as "#rrggbb" text,
// without alpha.
QString choiceButtonStyle(const QColor& text, const QColor& background)
{
    return QStringLiteral("QPushButton {    color: %1;    background-color: %2;}QPushButton:hover {    border: 2px "
                          "solid gray;    border-radius: 3px;}")
        .arg(text.name(), background.name());
}

} // namespace

MessageBoxS2M1_WidgetS2M1::MessageBoxS2M1_WidgetS2M1(QWidget* parent) : QWidget(parent)
{
    // The ids start at 1 because 0 is what cancel reports; numbering from 0 would make the first
    // option look like a cancel.
    int id = 1;
    for (QRadioButton* radio : {&mRadioButton1, &mRadioButton2, &mRadioButton3}) {
        radio->setParent(this);
        radio->setObjectName(QStringLiteral("radioButton%1").arg(id));
        mButtonGroup.addButton(radio, id++);
    }
    // Checking one option up front means confirm has an id to send: checkedId() is -1 while
    // nothing is checked, and an exclusive group does not let the user uncheck the current option
    // by clicking it.
    mRadioButton3.setChecked(true);
    mPushButtonConfirm.setParent(this);
    mPushButtonConfirm.setObjectName(QStringLiteral("pushButtonConfirm"));
    mPushButtonCancel.setParent(this);
    mPushButtonCancel.setObjectName(QStringLiteral("pushButtonCancel"));
    const QColor black(0, 0, 0);
    const QColor grey(166, 166, 166);
    setRadio1Color(black)->setRadio2Color(black)->setRadio3Color(black);
    setConfirmButtonColor(black, grey)->setCancelButtonColor(black, grey);
    connect(&mPushButtonConfirm, &QPushButton::clicked, this, &MessageBoxS2M1_WidgetS2M1::in_mPushButtonAll_clicked);
    connect(&mPushButtonCancel, &QPushButton::clicked, this, &MessageBoxS2M1_WidgetS2M1::in_mPushButtonAll_clicked);
}

MessageBoxS2M1_WidgetS2M1* MessageBoxS2M1_WidgetS2M1::setRadio1Color(QColor colour)
{
    mRadioButton1.setStyleSheet(radioStyle(colour));
    return this;
}

MessageBoxS2M1_WidgetS2M1* MessageBoxS2M1_WidgetS2M1::setRadio2Color(QColor colour)
{
    mRadioButton2.setStyleSheet(radioStyle(colour));
    return this;
}

MessageBoxS2M1_WidgetS2M1* MessageBoxS2M1_WidgetS2M1::setRadio3Color(QColor colour)
{
    mRadioButton3.setStyleSheet(radioStyle(colour));
    return this;
}

MessageBoxS2M1_WidgetS2M1* MessageBoxS2M1_WidgetS2M1::setConfirmButtonColor(QColor text, QColor background)
{
    mPushButtonConfirm.setStyleSheet(choiceButtonStyle(text, background));
    return this;
}

MessageBoxS2M1_WidgetS2M1* MessageBoxS2M1_WidgetS2M1::setCancelButtonColor(QColor text, QColor background)
{
    mPushButtonCancel.setStyleSheet(choiceButtonStyle(text, background));
    return this;
}

// The sender's address decides between the group's checked id and 0. A direct call has no sender
// and emits nothing.
void MessageBoxS2M1_WidgetS2M1::in_mPushButtonAll_clicked()
{
    if (sender() == &mPushButtonConfirm)
        emit buttonClicked(mButtonGroup.checkedId());
    else if (sender() == &mPushButtonCancel)
        emit buttonClicked(0);
}

void MessageBoxS2M1_WidgetS2M1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int W = width();
    const int H = height();
    const int b = int(float(H) / 100 * 10);
    const int c = int(float(H) / 100 * 5);
    // Margins and gaps are taken off before the height is split into four rows. At 300 x 200, b is
    // 20 and c is 10, so r is (200 - 40 - 30) / 4 = 32 and the rows start at 20, 62, 104 and 146.
    const int r = (H - 2 * b - 3 * c) / 4;
    const int m = int(r * 0.6);
    const int e = int(float(W) / 100 * 5);
    const int h = int(float(W) / 100 * 30);
    mRadioButton1.setGeometry(e, b, W - 2 * e, r);
    mRadioButton2.setGeometry(e, b + c + r, W - 2 * e, r);
    mRadioButton3.setGeometry(e, b + 2 * r + 2 * c, W - 2 * e, r);
    // At width 300, e is 15 and h is 90, so both buttons are 90 wide, at x 15 and 195.
    const int bw = (W - 2 * e - h) / 2;
    const int y = b + 3 * r + 3 * c;
    mPushButtonConfirm.setGeometry(e, y, bw, r);
    mPushButtonCancel.setGeometry(e + bw + h, y, bw, r);
    // Only the first option's text is measured, and the result serves all five widgets. The width
    // leaves room for the indicator and 10 more pixels: at 300 x 200 that is 270 - 19 - 10 = 241.
    // A text changed later is not measured until the next resize.
    const int size =
        GlobalFont::fitPointSizeToRect(mFont, mRadioButton1.text(), QRect(0, 0, mRadioButton1.width() - m - 10, r));
    if (size > 0)
        mFont.setPointSize(size);
    for (QWidget* widget : std::initializer_list<QWidget*>{&mRadioButton1, &mRadioButton2, &mRadioButton3,
                                                           &mPushButtonConfirm, &mPushButtonCancel})
        widget->setFont(mFont);
    // A radius of half the side makes the square indicator round: for r = 32, m is 19 and the
    // radius 9. It is rebuilt here because m follows the row height.
    const QString indicator =
        QStringLiteral(
            "QRadioButton::indicator {   width: %1px;   height: %1px;}QRadioButton::indicator::unchecked {   "
            "border-radius: %2px;   background-color: #fff;}QRadioButton::indicator::checked {   "
            "border-radius: %2px;   background-color: #666;}")
            .arg(m)
            .arg(m / 2);
    for (QRadioButton* radio : {&mRadioButton1, &mRadioButton2, &mRadioButton3})
        radio->setStyleSheet(indicator);
}
