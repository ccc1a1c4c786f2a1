/*
 * Builds the reverb strip from two overlapping frames and keeps its controls, the workspace and
 * the device in step. A dial move is saved first and then pushed, and the push reads the workspace
 * rather than the dials, so saving has to come before pushing. A load clears the last-sent values
 * and sets the display mode and the controls. The display mode decides which column widths
 * relayout uses, whether the right column is shown and what paintEvent draws behind it, so a mode
 * change and a resize both end in relayout.
 */
#include "effects/EffectS1M2.h"

#include "app/GlobalFont.h"
#include "effects/StoredValue.h"
#include "strips/common/NameBarFont.h"
#include "strips/common/StoredNumber.h"
#include "strips/common/StripKeys.h"
#include "strips/common/StripNamePanel.h"
#include "strips/common/ValueText.h"
#include "widgets/StyleSheets.h"
#include "widgets/gauges/DialS1M3.h"
#include "widgets/gauges/VolumeMeterS1M1.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace {
const int kEffectS1M2Registered = qRegisterMetaType<EffectS1M2*>("EffectS1M2*");

using StripKeys::kDryWet;
const QString kRoom = QStringLiteral("Room");
const QString kDecay = QStringLiteral("Decay");
using StripKeys::kMute;
const QString kMode = QStringLiteral("NavigationDisplayMode");
const QString kNavigationStyle = QStringLiteral("QPushButton {border-image: url(:/Icon/NavigationButton.png);}");
constexpr int kNavigationMinimumWidth = 8;

QLabel* makeLabel(QWidget* parent, const char* name, const char* text, Qt::Alignment alignment)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment);
    return label;
}

DialS1M3* makeDial(QWidget* parent, const char* name)
{
    auto* dial = new DialS1M3(parent);
    dial->setObjectName(QString::fromLatin1(name));
    return dial;
}

// A whole number cut toward zero, held in the int range.
double whole(double value)
{
    return double(StoredNumber::saturatingInt(value));
}
} // namespace

EffectS1M2::EffectS1M2(QWidget* parent, QString name)
    : SourceTypeEffect(parent, name,
                       {QStringLiteral("ReverbChannel"),
                        {QStringLiteral("NC"), QStringLiteral("IN1"), QStringLiteral("IN2"), QStringLiteral("IN12")},
                        QStringLiteral("ReverbType"),
                        {QStringLiteral("OFF"), QStringLiteral("STU"), QStringLiteral("LIVE"), QStringLiteral("HALL")}})
{
    Q_UNUSED(kEffectS1M2Registered);
    setObjectName(QStringLiteral("EffectS1M2"));
    resize(280, 280);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(160, 220);
    setMaximumSize(16777215, 16777215);
    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(frame, 0, 0);
    for (QFrame** column : {&frameLeft, &frameRight}) {
        *column = new QFrame(frame);
        (*column)->setFrameShape(QFrame::StyledPanel);
        (*column)->setFrameShadow(QFrame::Raised);
    }
    frameLeft->setObjectName(QStringLiteral("frameLeft"));
    frameRight->setObjectName(QStringLiteral("frameRight"));

    lineEdit = new QLineEdit(frameLeft);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setAlignment(Qt::AlignCenter);
    pushButtonClose = new QPushButton(frameLeft);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    buildColumn(frameLeft);
    labelWet = makeLabel(frameLeft, "labelWet", "Wet", Qt::AlignLeft | Qt::AlignVCenter);
    labelDry = makeLabel(frameLeft, "labelDry", "Dry", Qt::AlignRight | Qt::AlignVCenter);

    widgetDialRoom = makeDial(frameRight, "widgetDialRoom");
    widgetDialDecay = makeDial(frameRight, "widgetDialDecay");
    pushButtonNavigation = new QPushButton(frameRight);
    pushButtonNavigation->setObjectName(QStringLiteral("pushButtonNavigation"));
    pushButtonNavigation->setMinimumSize(kNavigationMinimumWidth, 35);
    labelRoom = makeLabel(frameRight, "labelRoom", "Room", Qt::AlignHCenter | Qt::AlignBottom);
    labelSize = makeLabel(frameRight, "labelSize", "Size", Qt::AlignHCenter | Qt::AlignTop);
    labelSmall = makeLabel(frameRight, "labelSmall", "Small", Qt::AlignLeft | Qt::AlignVCenter);
    labelLarge = makeLabel(frameRight, "labelLarge", "Large", Qt::AlignRight | Qt::AlignVCenter);
    labelDecay = makeLabel(frameRight, "labelDecay", "Decay", Qt::AlignHCenter | Qt::AlignBottom);
    labelRate = makeLabel(frameRight, "labelRate", "Rate", Qt::AlignHCenter | Qt::AlignTop);
    labelMin = makeLabel(frameRight, "labelMin", "Min", Qt::AlignRight | Qt::AlignVCenter);
    labelMax = makeLabel(frameRight, "labelMax", "Max", Qt::AlignLeft | Qt::AlignVCenter);

    resize(minimumSize());
    frameLeft->setStyleSheet(
        QStringLiteral("QFrame {   background-color: #161616;   border-radius: 8px;   color:rgb(161,161,161);}"));
    // In expanded mode the right frame starts 11 pixels inside the left one, so the left frame has
    // to lie on top to keep its rounded edge visible.
    frameLeft->raise();
    frameRight->setStyleSheet(QStringLiteral("QFrame {   border-radius: 8px;   color:rgb(64, 63, 63);}"));
    frameRight->lower();
    mPanel = new StripNamePanel(this, {frameLeft, lineEdit, pushButtonClose});
    widgetDial->setRange(0, 99);
    widgetDialDecay->setTrackColor(QColor(204, 204, 204));
    widgetDialRoom->setTrackColor(QColor(204, 204, 204));

    connect(widgetPushButtonGroup1, &PushButtonS1M5::buttonStateChanged, this,
            &EffectS1M2::in_widgetPushButtonGroup1_buttonStateChanged, Qt::UniqueConnection);
    connect(widgetDial, &DialS1M3::valueChanged, this, &EffectS1M2::in_widgetDial_valueChanged, Qt::UniqueConnection);
    connect(widgetDialDecay, &DialS1M3::valueChanged, this, &EffectS1M2::in_widgetDialDecay_valueChanged,
            Qt::UniqueConnection);
    connect(widgetDialRoom, &DialS1M3::valueChanged, this, &EffectS1M2::in_widgetDialRoom_valueChanged,
            Qt::UniqueConnection);
    connect(widgetPushButtonGroup2, &PushButtonS1M7::buttonStateChanged, this,
            &EffectS1M2::in_widgetPushButtonGroup2_buttonStateChanged, Qt::UniqueConnection);
    connect(pushButtonNavigation, &QPushButton::clicked, this, &EffectS1M2::on_pushButtonNavigation_clicked);
}

EffectS1M2::~EffectS1M2() = default;

QList<QWidget*> EffectS1M2::rightColumn() const
{
    // pushButtonNavigation is not in the list, because it has to stay visible in collapsed mode to
    // unfold the column again.
    return {labelRoom, labelSize,  labelSmall, labelLarge,     labelDecay,
            labelRate, labelMin,   labelMax,   widgetDialRoom, widgetDialDecay};
}

void EffectS1M2::setNavigationDisplayMode(int mode)
{
    // This also covers a toggle before any mode was set: -1 equals the initial -1, so nothing
    // happens.
    if (mode == mNavigationDisplayMode)
        return;
    if (mode == -1) {
        if (mNavigationDisplayMode == 0)
            mode = 1;
        else if (mNavigationDisplayMode == 1)
            mode = 0;
        else
            mode = mNavigationDisplayMode;
    }
    mNavigationDisplayMode = mode;
    const bool known = mode == 0 || mode == 1;
    // Only the two known modes change the minimum width: 160 holds two 80-pixel columns, 88 holds
    // one such column and the 8-pixel button.
    if (known)
        setMinimumWidth(mode == 1 ? 160 : 88);
    for (QWidget* widget : rightColumn())
        widget->setVisible(mode == 1);
    pushButtonNavigation->setStyleSheet(known ? kNavigationStyle : QString());
    emit attributeChanged(mDefaultName, QStringLiteral("Resize"), QString());
    // Called directly, because a mode change need not alter the widget's size and so may bring no
    // resize event.
    relayout();
}

void EffectS1M2::pushStateToDevice()
{
    // Returning before any update() leaves the last-sent values alone, so changes made while
    // sending is off still go out with a later push.
    if (!mSendEnabled)
        return;
    // A disabled strip leaves the other last-sent values untouched, so whatever changed meanwhile
    // is sent by the first push after it is enabled.
    if (!mEnabled) {
        if (mSentMUTE.update(1))
            emitAttribute(kMute, QStringLiteral("1"));
        return;
    }
    // Keys missing from the group, or holding no finite number, read as their first-use
    // values, as the controls show them.
    pushChoices(mSentReverbChannel, mSentReverbType);
    // Narrowing to float gives the precision the dial works in, so the stored double and the dial
    // agree on the number sent.
    const double dryWet = double(float(StoredValue::number(*this, kDryWet, 0)));
    if (mSentDryWet.update(dryWet))
        emitAttribute(kDryWet, ValueText::ofNumber(dryWet));
    const int mute = StoredValue::flag(*this, kMute, false) ? 1 : 0;
    if (mSentMUTE.update(mute))
        emitAttribute(kMute, QString::number(mute));
    // The workspace keeps the dial's fraction, while the device gets whole numbers: moving from
    // 42.3 to 42.9 gives 42 both times, so the second push sends no room value.
    const double room = whole(StoredValue::number(*this, kRoom, 0));
    if (mSentRoom.update(room))
        emitAttribute(kRoom, ValueText::ofNumber(room));
    const double decay = whole(StoredValue::number(*this, kDecay, 0));
    if (mSentDecay.update(decay))
        emitAttribute(kDecay, ValueText::ofNumber(decay));
}

void EffectS1M2::loadFromWorkspace()
{
    StripLoadPlan plan;
    plan.keys = choiceKeys();
    plan.keys += {{kDryWet, 0, StripValueType::Float},
                  {kRoom, 0, StripValueType::Float},
                  {kDecay, 0, StripValueType::Float},
                  {kMute, false, StripValueType::Bool},
                  {kMode, 0, StripValueType::Int}};
    plan.resetLastSent = [this] {
        mSentReverbChannel.reset();
        mSentReverbType.reset();
        mSentDryWet.reset();
        mSentRoom.reset();
        mSentDecay.reset();
        mSentMUTE.reset();
    };
    plan.apply = [this] {
        showNameAndChoices();
        // A stored mode too large for an int is held at the int limit instead of overflowing. If
        // the strip already has this mode, the call returns early without a new layout.
        setNavigationDisplayMode(StoredNumber::saturatingInt(StoredValue::number(*this, kMode, 0)));
        widgetDial->setValue(float(StoredValue::number(*this, kDryWet, 0)));
        widgetDialRoom->setValue(float(StoredValue::number(*this, kRoom, 0)));
        widgetDialDecay->setValue(float(StoredValue::number(*this, kDecay, 0)));
        widgetPushButtonGroup2->setStateMUTE(StoredValue::flag(*this, kMute, false));
    };
    runWorkspaceLoad(plan);
}

void EffectS1M2::in_widgetDial_valueChanged(float value)
{
    saveAttribute(kDryWet, value);
    pushStateToDevice();
}

void EffectS1M2::in_widgetDialRoom_valueChanged(float value)
{
    saveAttribute(kRoom, value);
    pushStateToDevice();
}

void EffectS1M2::in_widgetDialDecay_valueChanged(float value)
{
    saveAttribute(kDecay, value);
    pushStateToDevice();
}

void EffectS1M2::on_pushButtonNavigation_clicked()
{
    setNavigationDisplayMode(-1);
    // Saved here and not in setNavigationDisplayMode, so applying a loaded mode does not write it
    // back.
    saveAttribute(kMode, mNavigationDisplayMode);
}

void EffectS1M2::paintEvent(QPaintEvent* event)
{
    EffectBase::paintEvent(event);
    // At width 160 and height 220 in expanded mode, half is 80 and the rectangle runs from 69 to
    // 152: it begins 11 pixels under the left frame and ends where the 8-pixel button starts.
    const int b = mNavigationDisplayMode == 1 ? 11 : mNavigationDisplayMode == 0 ? 0 : -1;
    const int half = width() / 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 128, 128));
    painter.drawRoundedRect(QRect(half - b, 0, std::max(0, half + b - pushButtonNavigation->width()), height()), 8, 8);
}

void EffectS1M2::resizeEvent(QResizeEvent* event)
{
    EffectBase::resizeEvent(event);
    relayout();
}

void EffectS1M2::relayout()
{
    const int W = width();
    const int H = height();
    // The lower limit of 1 avoids dividing by zero; S is then at least 1 and grows with the
    // height, so 440 over a minimum of 220 gives 2.
    const int minimumHeight = std::max(1, this->minimumHeight());
    const float S = float(std::max(H, minimumHeight)) / float(minimumHeight);
    // Column widths by mode. Expanded: the navigation button keeps at least its minimum
    // width however wide the strip grows, and the right column is measured from it.
    int L = 0;
    int R = 0;
    int o = 0;
    int navigation = pushButtonNavigation->width();
    if (mNavigationDisplayMode == 1) {
        L = W / 2;
        R = W / 2;
        o = 11;
        // At height 440, S is 2: a width of 320 gives 176 - 160 = 16 for the button, while 400
        // gives 176 - 200, which is negative, so the 8-pixel minimum applies.
        navigation = std::max(kNavigationMinimumWidth, int(S * 88 - L));
    } else if (mNavigationDisplayMode == 0) {
        // The left column keeps its 80 to 220 shape from the height alone, and the button takes
        // the rest: 176 by 440 gives 160 and 16.
        L = int(S * 160 * 0.5);
        R = std::max(0, W - L);
        navigation = R;
    }
    // With any other mode L and R stay 0, both columns shrink to nothing, and the button keeps the
    // width it has.
    if (mNavigationDisplayMode == 0 || mNavigationDisplayMode == 1)
        pushButtonNavigation->setFixedWidth(navigation);

    frameLeft->setGeometry(0, 0, L, H);
    const auto [hn, hm, u, hd, hb] = placeColumn(L, H);
    // k is the side of the largest square in the dial's area, and s is the space left on either
    // side of it: with L 80 and hd 60, k is 60 and s is 10, so Dry takes 0 to 10 and Wet starts at
    // 70.
    const int k = std::min(L, hd);
    const int s = std::max(0, (L - k) / 2);
    const int Rw = std::max(0, R - navigation);
    const int s2 = std::max(0, (Rw - k) / 2);
    auto bottom = [](const QRect& r) { return r.top() + r.height() - 1; };

    const QRect A(0, hn + hm + u, L, hd);
    labelDry->setGeometry(0, bottom(A) - 5, s, hb);
    labelWet->setGeometry(k + s, bottom(A) - 5, s, hb);

    // The frame begins o pixels early, under the left frame, so its children start at x = o to
    // stay clear of the overlap.
    frameRight->setGeometry(L - o, 0, R + o, H);
    // The fixed height replaces the minimum of 35 set in the constructor: a strip 220 high gives
    // 33.
    pushButtonNavigation->setFixedHeight(int(H * 15 / 100.0));
    pushButtonNavigation->move(Rw + o, hn);
    const QRect B(o, hn + 40, Rw, hd);
    widgetDialRoom->setGeometry(B);
    labelRoom->setGeometry(o, B.top() - 2 * hb, Rw, hb);
    labelSize->setGeometry(o, B.top() - hb, Rw, hb);
    labelSmall->setGeometry(o, bottom(B) - 5, Rw / 2, hb);
    labelLarge->setGeometry(o + Rw / 2, bottom(B) - 5, Rw / 2, hb);
    // C has the same top and height as A, so Min and Max sit on the same line as Dry and Wet.
    const QRect C(o, hn + hm + u, std::max(0, R - o), hd);
    widgetDialDecay->setGeometry(C);
    labelDecay->setGeometry(o, C.top() - 2 * hb, Rw, hb);
    labelRate->setGeometry(o, C.top() - hb, Rw, hb);
    labelMin->setGeometry(o, bottom(C) - 5, s2, hb);
    labelMax->setGeometry(k + s2 + o, bottom(C) - 5, s2, hb);

    mFont = NameBarFont::fitted(mFont, lineEdit->height());
    lineEdit->setFont(mFont);
    for (DialS1M3* dial : {widgetDial, widgetDialRoom, widgetDialDecay}) {
        // Each dial gets a copy, so mFont keeps the name field's size; the floor of 1 is there
        // because QFont accepts only point sizes above zero.
        QFont font = mFont;
        font.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, dial->height())));
        dial->setFont(font);
    }
    for (QLabel* label : {labelWet, labelDry, labelRoom, labelSize, labelSmall, labelLarge, labelDecay, labelRate,
                          labelMin, labelMax}) {
        QFont font = mFont;
        font.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, label->height())));
        label->setFont(font);
    }
    const int r = NameBarFont::cornerRadius(W, 0.04);
    StyleSheets::setIfChanged(frame, NameBarFont::frameStyle(r));
    StyleSheets::setIfChanged(lineEdit, NameBarFont::nameFieldStyle(r));
    update();
}
