#include "strips/mixer/MixerStripBody.h"

#include "strips/common/HoverCloseController.h"
#include "strips/common/NameBarFont.h"
#include "strips/common/NameFieldController.h"

#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

MixerStripBody::MixerStripBody(QWidget* parent, QString name) : MixerBase(parent)
{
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
    lineEdit->setAlignment(Qt::AlignCenter);
    pushButtonClose = new QPushButton(this);
    pushButtonClose->setObjectName(QStringLiteral("pushButtonClose"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(lineEdit, SIGNAL(textChanged(QString)), this, SLOT(on_lineEdit_textChanged(QString)));
    connect(lineEdit, SIGNAL(editingFinished()), this, SLOT(on_lineEdit_editingFinished()));
    connect(pushButtonClose, SIGNAL(clicked()), this, SLOT(on_pushButtonClose_clicked()));
    if (!name.isEmpty())
        setObserverNames(name);
}

MixerStripBody::~MixerStripBody() = default;

void MixerStripBody::styleForm()
{
    frame->setStyleSheet(QStringLiteral("QFrame {   background-color: #161616;   border-radius: 8px;}"));
    lineEdit->setStyleSheet(
        QStringLiteral("QLineEdit {   color: rgb(161, 161, 161);   background-color: rgb(46, 46, 46);   border-radius: "
                       "5px;   selection-color: rgb(0, 121, 107);   selection-background-color: rgb(224, 247, 250);}"));
    mHover = new HoverCloseController(this, lineEdit, pushButtonClose, frame,
                                      [this] { return mEnabled && mClosable; });
    mNameField = new NameFieldController(this, lineEdit, 6);
}

void MixerStripBody::fitNameBar(int nameHeight, double radiusFraction)
{
    Q_UNUSED(nameHeight);
    lineEdit->setFont(NameBarFont::fitted(mFont, lineEdit->height()));
    const int r = NameBarFont::cornerRadius(width(), radiusFraction);
    frame->setStyleSheet(NameBarFont::frameStyle(r));
    lineEdit->setStyleSheet(NameBarFont::nameFieldStyle(r));
}

MixerStripBody* MixerStripBody::setName(QString name)
{
    MixerBase::setName(name);
    return this;
}

MixerStripBody* MixerStripBody::setChannelNameEditable(bool editable)
{
    lineEdit->setEnabled(editable);
    return this;
}

bool MixerStripBody::storedMuted(const QString& bus, const QString& soloSuffix, const QString& muteSuffix)
{
    return mutedOnBus(bus, loadBool(bus + soloSuffix), loadBool(bus + muteSuffix));
}

void MixerStripBody::sendGainMatrix()
{
    sendCurrentGains(controlGains());
}

void MixerStripBody::loadBus(QString bus)
{
    mSendEnabled = false;
    applyBus(bus);
    mSendEnabled = true;
    resetLastGains();
}

void MixerStripBody::sendAllBusGains()
{
    const QString current = currentBus();
    for (const QString& bus : busList())
        if (bus != current)
            emitBusGains(bus, storedBusGains(bus));
    sendGainMatrix();
}

void MixerStripBody::loadFromWorkspace()
{
    const QString current = currentBus();
    const QStringList buses = busList();
    const QList<Suffix> table = suffixes();
    StripLoadPlan plan;
    for (const QString& bus : buses)
        for (const Suffix& entry : table)
            plan.keys.append({bus + entry.suffix, entry.firstValue, entry.type});
    for (const Suffix& entry : table)
        plan.echoKeys.append(current + entry.suffix);
    plan.resetLastSent = [this] { resetLastGains(); };
    plan.afterFirstLoad = [this, current, buses, table] {
        QList<QPair<QString, StripValueType>> echoes;
        for (const Suffix& entry : table)
            echoes.append({entry.suffix, entry.type});
        for (const QString& bus : buses)
            if (bus != current)
                loadOtherBus(bus, echoes, storedBusGains(bus));
    };
    plan.apply = [this, current] {
        lineEdit->setText(loadText(QStringLiteral("ChannelName")));
        applyBus(current);
    };
    runWorkspaceLoad(plan);
}

void MixerStripBody::appSettingChanged(QString, QString, QString) {}

void MixerStripBody::on_lineEdit_textChanged(QString text)
{
    mNameField->trim(text);
}

void MixerStripBody::on_lineEdit_editingFinished()
{
    saveAttribute(QStringLiteral("ChannelName"), mNameField->finish(mDefaultName));
}

void MixerStripBody::on_pushButtonClose_clicked()
{
    emit attributeChanged(mDefaultName, QStringLiteral("Hide"), QStringLiteral("1"));
    mHover->hideButton();
}
