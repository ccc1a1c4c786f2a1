/*
 * Serves two strip layouts from one class: the microphone variant has 48V, one meter and three
 * source buttons, the line variant two meters around the slider. Widgets the variant lacks are not
 * created, and the shared code tests for them or for the variant before use. A user's action is
 * saved to the workspace and then pushed. The push reads the controls rather than the workspace,
 * so a control must show its new value before pushStateToDevice runs. Each resize recomputes
 * geometry, fonts and style sheets together.
 */
#include "strips/origin/OriginInputStrip.h"

#include "app/GlobalFont.h"
#include "strips/common/NameFieldController.h"
#include "strips/common/StripKeys.h"
#include "strips/common/ValueText.h"
#include "widgets/gauges/HSliderS2M1.h"
#include "widgets/gauges/VolumeMeterS2M1.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace {
using StripKeys::k48V;
using StripKeys::kGain;
using StripKeys::kMic;
using StripKeys::kMute;
using StripKeys::kName;
const QString kIconOn = QStringLiteral(":/Icon/VerticalRoundedRectGreen.png");
const QString kIconOff = QStringLiteral(":/Icon/VerticalRoundedRectBlack.png");

// The right edge of a widget's geometry (its x plus its width less one).
int rightEdge(const QWidget* widget)
{
    return widget->geometry().right();
}

// Takes the point size that fits the height and scales it down, for example 30 * 0.4 = 12. The
// lower bound of 1 matters for tiny widgets, because QFont does not accept a point size of 0.
int fitted(const QFont& font, int height, double factor)
{
    return std::max(1, int(GlobalFont::fitPointSizeToHeight(font, height) * factor));
}
} // namespace

// Creates the controls for the variant, then the connections, and last the source group. The order
// matters in several places below.
OriginInputStrip::OriginInputStrip(Variant variant, QWidget* parent, QString name)
    : OriginBase(parent), mVariant(variant)
{
    setObserverNames(name);
    const bool microphone = variant == Variant::Microphone;
    setObjectName(microphone ? QStringLiteral("InputS2M1") : QStringLiteral("InputS2M2"));
    setWindowTitle(QStringLiteral("Form"));
    setMinimumSize(226, microphone ? 60 : 40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    layout->addWidget(frame, 0, 0);

    lineEdit = new QLineEdit(frame);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setText(microphone ? QStringLiteral("IN 1") : QStringLiteral("AUX"));
    lineEdit->setAlignment(Qt::AlignCenter);
    if (microphone)
        button48V = makeToggle(QStringLiteral("button48V"), QStringLiteral("48V"));
    buttonMute = makeToggle(QStringLiteral("buttonMute"), QStringLiteral("MUTE"));
    slider = new HSliderS2M1(frame);
    slider->setObjectName(QStringLiteral("slider"));
    if (microphone) {
        volume = new VolumeMeterS2M1(frame);
        volume->setObjectName(QStringLiteral("volume"));
        buttonMic1 = makeSource(QStringLiteral("Mic 1"));
        buttonMic35 = makeSource(QStringLiteral("Mic-3.5"));
        buttonMicHP = makeSource(QStringLiteral("Mic-HP"));
    } else {
        volumeBottom = new VolumeMeterS2M1(frame);
        volumeBottom->setObjectName(QStringLiteral("volumeBottom"));
        volumeTop = new VolumeMeterS2M1(frame);
        volumeTop->setObjectName(QStringLiteral("volumeTop"));
    }

    // Connected only after the initial text is set: the textChanged slot uses mNameField, which is
    // created further down, so an earlier signal would reach it too soon.
    connect(lineEdit, &QLineEdit::textChanged, this, &OriginInputStrip::on_lineEdit_textChanged);
    connect(lineEdit, &QLineEdit::editingFinished, this, &OriginInputStrip::on_lineEdit_editingFinished);
    if (button48V)
        connect(button48V, &QPushButton::clicked, this, &OriginInputStrip::on_button48V_clicked);
    // The clicked signal comes from the user's click and not from setChecked, so a workspace load
    // can set the buttons without saving and pushing each one.
    connect(buttonMute, &QPushButton::clicked, this, &OriginInputStrip::on_buttonMute_clicked);
    connect(slider, &HSliderS2M1::valueChanged, this, &OriginInputStrip::on_slider_valueChanged);

    // The layout code uses the variant's controls without null checks, so all of them are built
    // ahead of the first resize.
    resize(minimumSize());
    frame->setStyleSheet(QStringLiteral("QFrame {   background-color: #161616;   border-radius: 8px;}"));
    lineEdit->setStyleSheet(QStringLiteral(
        "QLineEdit {   color: rgb(161, 161, 161);   background-color: transparent;   border-radius: 5px;   "
        "selection-color: rgb(0, 121, 107);   selection-background-color: rgb(224, 247, 250);}"));
    mNameField = new NameFieldController(this, lineEdit, 12);

    if (microphone) {
        // Checks Mic1 before the group exists; when the button joins the exclusive group below,
        // the group takes it as its checked button and there is a source to push from the start.
        showMic(QStringLiteral("Mic1"));
        // These object names are data: showMic compares against them, and they are saved and sent
        // as the source. They differ from the labels, as with Mic35 for the button reading
        // "Mic-3.5", so renaming one changes what is stored and sent.
        buttonMic1->setObjectName(QStringLiteral("Mic1"));
        buttonMic35->setObjectName(QStringLiteral("Mic35"));
        buttonMicHP->setObjectName(QStringLiteral("MicHP"));
        // Exists only in the microphone variant, and pushStateToDevice uses its presence to decide
        // whether there is a source to send.
        mSourceGroup = new QButtonGroup(this);
        mSourceGroup->setExclusive(true);
        mSourceGroup->addButton(buttonMic1);
        mSourceGroup->addButton(buttonMic35);
        mSourceGroup->addButton(buttonMicHP);
        connect(mSourceGroup, &QButtonGroup::buttonClicked, this, &OriginInputStrip::in_sourceGroup_buttonClicked);
    }
}

OriginInputStrip::~OriginInputStrip() = default;

QPushButton* OriginInputStrip::makeToggle(const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(text, frame);
    button->setObjectName(objectName);
    button->setCheckable(true);
    return button;
}

QPushButton* OriginInputStrip::makeSource(const QString& text)
{
    auto* button = new QPushButton(text, frame);
    button->setCheckable(true);
    return button;
}

// Marks the named source with the lit icon and checks its button. All icons are cleared first, so
// a name other than the three known ones leaves none lit and the checked button unchanged.
void OriginInputStrip::showMic(const QString& name)
{
    // The three source buttons are created together, so testing one is enough; in the line variant
    // the call does nothing.
    if (!buttonMic1)
        return;
    const QIcon off(kIconOff);
    for (QPushButton* button : {buttonMic1, buttonMic35, buttonMicHP})
        button->setIcon(off);
    QPushButton* chosen = name == QLatin1String("Mic1")    ? buttonMic1
                          : name == QLatin1String("Mic35") ? buttonMic35
                          : name == QLatin1String("MicHP") ? buttonMicHP
                                                           : nullptr;
    if (!chosen)
        return;
    // Once the group exists, its exclusive mode unchecks the previous source, so only the icons
    // have to be reset by hand.
    chosen->setChecked(true);
    chosen->setIcon(QIcon(kIconOn));
}

void OriginInputStrip::hideMicRow()
{
    if (!buttonMic1)
        return;
    // Hiding leaves the checked state alone, and that state is what the push reads.
    for (QPushButton* button : {buttonMic1, buttonMic35, buttonMicHP})
        button->hide();
}

void OriginInputStrip::pushStateToDevice()
{
    // A disabled strip is silent: no mute is sent in its place.
    if (!mSendEnabled || !mEnabled)
        return;
    // Sends in a fixed order: source, mute, 48V, gain. Each update call stores the new value and
    // tells whether it needs sending, so repeated pushes with nothing changed emit nothing.
    if (mSourceGroup) {
        if (QAbstractButton* on = mSourceGroup->checkedButton()) {
            const QString mic = on->objectName();
            if (mLastMic.update(mic))
                emitAttribute(kMic, mic);
        }
    }
    const int mute = buttonMute->isChecked() ? 1 : 0;
    if (mLastMute.update(mute))
        emitAttribute(kMute, QString::number(mute));
    // Absent in the line variant, which therefore never sends 48V.
    if (button48V) {
        const int phantom = button48V->isChecked() ? 1 : 0;
        if (mLast48V.update(phantom))
            emitAttribute(k48V, QString::number(phantom));
    }
    const double gain = double(float(slider->getValue()));
    if (mLastGain.update(gain))
        emitAttribute(kGain, ValueText::ofNumber(gain));
}

void OriginInputStrip::loadFromWorkspace()
{
    // Each key carries the value a first load gives it: source Mic1, switches off, gain 0. The
    // line variant lists only mute and gain, so no source or 48V entry is requested for it.
    StripLoadPlan plan;
    if (mVariant == Variant::Microphone)
        plan.keys = {{kMic, QStringLiteral("Mic1"), StripValueType::Text},
                     {k48V, false, StripValueType::Bool},
                     {kMute, false, StripValueType::Bool},
                     {kGain, 0, StripValueType::Int}};
    else
        plan.keys = {{kMute, false, StripValueType::Bool}, {kGain, 0, StripValueType::Int}};
    // Forgetting the last values makes the next push send the full state, even where the loaded
    // values match what was sent before.
    plan.resetLastSent = [this] {
        mLastMic.reset();
        mLastMute.reset();
        mLast48V.reset();
        mLastGain.reset();
    };
    // Moves the stored values into the controls. The source goes through showMic so that the icon
    // and the checked button change together.
    plan.apply = [this] {
        lineEdit->setText(loadText(kName));
        if (mVariant == Variant::Microphone) {
            showMic(loadText(kMic));
            button48V->setChecked(loadBool(k48V));
        }
        buttonMute->setChecked(loadBool(kMute));
        slider->setValue(loadInt(kGain));
    };
    runWorkspaceLoad(plan);
}

void OriginInputStrip::appSettingChanged(QString, QString, QString) {}

void OriginInputStrip::in_widgetPushButtonGroup2_buttonStateChanged(PushButtonS1M2::ButtonID, bool) {}

void OriginInputStrip::on_lineEdit_textChanged(QString arg1)
{
    mNameField->trim(arg1);
}

void OriginInputStrip::on_lineEdit_editingFinished()
{
    // Stores what finish returns rather than the raw text of the field; the default name is handed
    // over for it to use.
    saveAttribute(kName, mNameField->finish(mDefaultName));
}

void OriginInputStrip::on_button48V_clicked(bool checked)
{
    // Saved before the push, which returns early while the strip is disabled or sending is off;
    // the choice is then still in the workspace.
    saveAttribute(k48V, checked);
    pushStateToDevice();
}

void OriginInputStrip::on_buttonMute_clicked(bool checked)
{
    saveAttribute(kMute, checked);
    pushStateToDevice();
}

void OriginInputStrip::on_slider_valueChanged(int value)
{
    saveAttribute(kGain, value);
    pushStateToDevice();
}

void OriginInputStrip::in_sourceGroup_buttonClicked(QAbstractButton* button)
{
    if (!button)
        return;
    const QString name = button->objectName();
    // The click has already checked the button, so this is mainly for the icons, which the group
    // does not manage.
    showMic(name);
    saveAttribute(kMic, name);
    pushStateToDevice();
}

void OriginInputStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void OriginInputStrip::relayout()
{
    if (mVariant == Variant::Microphone)
        layoutMicrophone(width(), height());
    else
        layoutLine(width(), height());
}

// Fills in a corner radius of 5 percent of the strip's height and the colour for the checked
// state. At a height of 60, c is 0.6 and the radius 3 pixels.
QString OriginInputStrip::toggleStyle(float c, const char* onBackground) const
{
    return QStringLiteral("QPushButton {   color: rgb(161, 161, 161);   background-color: rgb(60, 60, 60);   "
                          "border-radius: %1px;}QPushButton:checked {   color: rgb(229, 229, 229);   "
                          "background-color: %2;}QPushButton:hover {   border: 2px solid gray;}")
        .arg(QString::number(double(c * 5.0f)), QLatin1String(onBackground));
}

// Here a is one hundredth of the width and c one hundredth of the height. Controls are placed from
// left to right, each reading the edge of one already placed, so the order of the calls matters.
// At 226 by 60 the name is 29 wide, the toggles start at 28 and end at 54, and the slider and
// meter start at 65 and are 158 wide.
void OriginInputStrip::layoutMicrophone(int W, int H)
{
    const float a = float(W) / 100.0f;
    const float c = float(H) / 100.0f;
    const auto k = [](float factor, float unit) { return int(factor * unit); };
    lineEdit->setGeometry(0, 0, k(13, a), H);
    button48V->setGeometry(rightEdge(lineEdit), k(20, c), k(12, a), k(25, c));
    buttonMute->setGeometry(button48V->x(), k(55, c), k(12, a), k(25, c));
    const int column = int(float(rightEdge(buttonMute)) + 5.0f * a);
    slider->setGeometry(column, k(10, c), k(70, a), k(20, c));
    volume->setGeometry(column, k(33, c), k(70, a), k(35, c));
    buttonMic1->setGeometry(rightEdge(buttonMute), k(76, c), k(20, a), k(20, c));
    buttonMic35->setGeometry(int(float(rightEdge(buttonMic1)) + 5.0f * a), k(76, c), k(20, a), k(20, c));
    buttonMicHP->setGeometry(int(float(rightEdge(buttonMic35)) + 5.0f * a), k(76, c), k(20, a), k(20, c));

    // Starts from mFont on every pass, not from the last fitted font, so sizes do not drift over
    // repeated resizes.
    QFont font = mFont;
    // The name is fitted to the field's width instead of its height, because the field is a narrow
    // column as tall as the strip.
    font.setPointSize(fitted(mFont, lineEdit->width(), 0.4));
    lineEdit->setFont(font);
    // One size serves both toggles, as both are 25 percent of the height.
    font.setPointSize(fitted(mFont, button48V->height(), 0.7));
    button48V->setFont(font);
    buttonMute->setFont(font);
    font.setPointSize(fitted(mFont, buttonMic1->height(), 0.8));
    const QString sourceStyle =
        QStringLiteral("QPushButton {   text-align: left;   padding-left: %1px;   color: rgb(161, 161, 161);   "
                       "background-color: transparent;}QPushButton:hover {   color: rgb(255, 255, 255);}")
            .arg(QString::number(buttonMic1->width() * 0.2));
    for (QPushButton* button : {buttonMic1, buttonMic35, buttonMicHP}) {
        button->setFont(font);
        button->setStyleSheet(sourceStyle);
        // The icon gets the same 20 percent of the button's width as the text's left padding: a
        // button 45 wide has 9 for each.
        button->setIconSize(QSize(int(button->width() * 0.2), int(button->height() * 0.8)));
    }
    buttonMute->setStyleSheet(toggleStyle(c, "rgb(149, 40, 37)"));
    button48V->setStyleSheet(toggleStyle(c, "rgb(234, 78, 80)"));
}

// The slider lies between the two meters in bands that meet: 7.5 + 25 = 32.5, then + 35 = 67.5,
// then + 25 = 92.5, which leaves 7.5 percent free above and below. At a height of 40 the bands
// start at 3, 13 and 27. Changing one band means moving the ones after it.
void OriginInputStrip::layoutLine(int W, int H)
{
    const float a = float(W) / 100.0f;
    const float c = float(H) / 100.0f;
    const double cd = double(c);
    const auto k = [](float factor, float unit) { return int(factor * unit); };
    lineEdit->setGeometry(0, 0, k(13, a), H);
    // The button is centred vertically: 31.25 percent above it, 37.5 for itself and 31.25 below.
    buttonMute->setGeometry(rightEdge(lineEdit), int(cd * 31.25), k(12, a), int(cd * 37.5));
    const int column = int(float(rightEdge(buttonMute)) + 5.0f * a);
    volumeTop->setGeometry(column, int(cd * 7.5), k(70, a), k(25, c));
    slider->setGeometry(column, int(cd * 32.5), k(70, a), k(35, c));
    volumeBottom->setGeometry(column, int(cd * 67.5), k(70, a), k(25, c));

    QFont font = mFont;
    font.setPointSize(fitted(mFont, lineEdit->width(), 0.4));
    lineEdit->setFont(font);
    font.setPointSize(fitted(mFont, buttonMute->height(), 0.7));
    buttonMute->setFont(font);
    buttonMute->setStyleSheet(toggleStyle(c, "rgb(149, 40, 37)"));
}
