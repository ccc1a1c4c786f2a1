#include "strips/origin/OutputS1M2.h"

#include "app/GlobalFont.h"
#include "strips/common/NameBarFont.h"
#include "strips/common/StripNamePanel.h"
#include "widgets/controls/ToolButtonS1M1.h"

#include <QFrame>
#include <QLineEdit>
#include <QResizeEvent>

namespace {
const QString kSource = QStringLiteral("AudioSource");
const QString kName = QStringLiteral("ChannelName");
const QString kMute = QStringLiteral("MUTE");
} // namespace

OutputS1M2::OutputS1M2(QWidget* parent, QString name) : OutputBase(parent)
{
    setObjectName(QStringLiteral("OutputS1M2"));
    setMinimumSize(80, 220);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mPanel = StripNamePanel::create(this);
    frame = mPanel->frame();
    lineEdit = mPanel->lineEdit();
    pushButtonClose = mPanel->closeButton();
    widgetToolButton = new ToolButtonS1M1(frame);
    widgetToolButton->setObjectName(QStringLiteral("widgetToolButton"));
    mBody.build(frame);
    resize(minimumSize());
    mSource.setButton(widgetToolButton);
    widgetOverlay = new QWidget(frame);
    widgetOverlay->setObjectName(QStringLiteral("widgetOverlay"));
    widgetOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    widgetOverlay->hide();
    for (VSliderS1M2* fader : mBody.faders())
        fader->setRange(0, -10, -20, -30).setDefault(0).setHeightRatio(6, 4, 90).showInfinityAtMin(true);

    const auto store = [this](const QString& key) {
        return [this, key](float value) {
            saveAttribute(key, value);
            pushStateToDevice();
        };
    };
    connect(mBody.linkedFader, &VSliderS1M2::valueChanged, this, store(QStringLiteral("GAIN")));
    connect(mBody.leftFader, &VSliderS1M2::valueChanged, this, store(QStringLiteral("GAINLeft")));
    connect(mBody.rightFader, &VSliderS1M2::valueChanged, this, store(QStringLiteral("GAINRight")));
    const auto mute = [this](const QString& key) {
        return [this, key](const QString& button, const QString& state) {
            if (button != kMute)
                return;
            saveAttribute(key, StereoLinkBody<VSliderS1M2>::on(state));
            pushStateToDevice();
        };
    };
    connect(mBody.group1, &PushButtonGroupS1M4::stateChanged, this, mute(QStringLiteral("MUTE")));
    connect(mBody.group2, &PushButtonGroupS1M8::stateChanged, this, mute(QStringLiteral("MUTELeft")));
    connect(mBody.group3, &PushButtonGroupS1M8::stateChanged, this, mute(QStringLiteral("MUTERight")));
    connect(widgetToolButton, SIGNAL(actionChanged(QString)), this, SLOT(in_widgetToolButton_actionChanged(QString)),
            Qt::UniqueConnection);
    connect(mBody.link, SIGNAL(clicked()), this, SLOT(on_pushButtonLink_clicked()));
    if (!name.isEmpty())
        setName(name);
}

OutputS1M2::~OutputS1M2() = default;

OutputS1M2* OutputS1M2::setName(QString name)
{
    OutputBase::setName(name);
    return this;
}

OutputS1M2* OutputS1M2::setFont(QFont font)
{
    mFont = font;
    widgetToolButton->setFont(font);
    mBody.setFont(font);
    relayout();
    update();
    return this;
}

OutputS1M2* OutputS1M2::setDefaultAudioSource(QString source)
{
    mSource.setDefault(source);
    return this;
}

OutputS1M2* OutputS1M2::addAudioSourceMenu(QString menu, QStringList sources)
{
    mSource.addMenu(menu, sources);
    return this;
}

OutputS1M2* OutputS1M2::setAudioSourceColor(QColor color)
{
    mSource.setColor(color);
    return this;
}

OutputS1M2* OutputS1M2::setChannelNameEditable(bool editable)
{
    lineEdit->setEnabled(editable);
    return this;
}

OutputS1M2* OutputS1M2::setOverlayVisible(bool visible)
{
    widgetOverlay->setVisible(visible);
    return this;
}

QString OutputS1M2::audioSource() const
{
    return mSource.lastSent();
}

void OutputS1M2::pushStateToDevice()
{
    if (!mSendEnabled)
        return;
    if (mEnabled) {
        const QString source = loadText(kSource);
        if (mSource.takeIfChanged(source))
            emitAttribute(kSource, source);
    }
    mBody.push([this](const QString& attribute, const QString& value) { emitAttribute(attribute, value); },
               mEnabled, false, 0.0);
}

void OutputS1M2::loadFromWorkspace()
{
    StripLoadPlan plan;
    plan.keys = {{kSource, mSource.defaultSource(), StripValueType::Text}};
    plan.keys += mBody.keys();
    plan.resetLastSent = [this] {
        mSource.reset();
        mBody.resetForLoad();
    };
    plan.apply = [this] {
        lineEdit->setText(loadText(kName));
        mSource.show(loadText(kSource));
        mBody.apply(*this);
        relayout();
    };
    runWorkspaceLoad(plan);
}

void OutputS1M2::appSettingChanged(QString, QString, QString) {}

void OutputS1M2::in_widgetToolButton_actionChanged(QString actionName)
{
    saveAttribute(kSource, actionName);
    pushStateToDevice();
    mBody.resetMeters();
}

void OutputS1M2::on_pushButtonLink_clicked()
{
    mBody.showView(!mBody.linked);
    saveAttribute(QStringLiteral("Link"), mBody.linked);
    pushStateToDevice();
}

void OutputS1M2::on_lineEdit_textChanged(QString text)
{
    mPanel->trimName(text);
}

void OutputS1M2::on_lineEdit_editingFinished()
{
    mPanel->finishName();
}

void OutputS1M2::on_pushButtonClose_clicked()
{
    mPanel->close();
}

void OutputS1M2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void OutputS1M2::relayout()
{
    const int W = width();
    const int H = height();
    const float w = float(W) / 100.0f;
    const float h = float(H) / 100.0f;
    const int n = int(8 * h);
    lineEdit->setGeometry(0, 0, W, n);
    widgetOverlay->setGeometry(0, 0, W, n);
    const int c = int(n * 0.5f);
    pushButtonClose->setGeometry(int(W - 1.3 * c), (n - c) / 2, c, c);
    widgetToolButton->setGeometry(int(12 * w), n + int(2 * h), int(W - 24 * w), n);
    const int b = int(3.1 * double(h));
    mBody.link->setGeometry(int(W / 2 - 1.2 * b), 2 * n + int(2 * h), int(2.4 * b), int(1.4 * b));
    mBody.layout(W, H, n + int(11 * h) + 2 * b + int(2 * h));
    mPanel->fitNameBand(mFont, 0.04);
    const int r = NameBarFont::cornerRadius(W, 0.04);
    widgetOverlay->setStyleSheet(QStringLiteral("QWidget {   background-color: rgba(31, 31, 31, 153);   "
                                                "border-top-left-radius: %1px; border-top-right-radius: %1px;}")
                                     .arg(r));
    QFont linkFont = mFont;
    linkFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, mBody.link->height()));
    mBody.link->setFont(linkFont);
}
