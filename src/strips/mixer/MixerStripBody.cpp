/*
 * Carries the workspace and sending logic that concrete strips share, and calls back into them for
 * what differs. A load builds its keys from suffixes(), fills the controls through applyBus() and
 * takes the other buses' gains from storedBusGains(). Live changes go through sendGainMatrix(),
 * which sends what controlGains() reads from the controls.
 */
#include "strips/mixer/MixerStripBody.h"

#include "strips/common/StripNamePanel.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

MixerStripBody::MixerStripBody(QWidget* parent, QString name) : MixerBase(parent)
{
    // The panel comes first because the frame and both controls are taken from it, and subclasses
    // parent their widgets to that frame.
    mPanel = StripNamePanel::create(this);
    frame = mPanel->frame();
    lineEdit = mPanel->lineEdit();
    pushButtonClose = mPanel->closeButton();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (!name.isEmpty())
        setObserverNames(name);
}

MixerStripBody::~MixerStripBody() = default;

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

// Sending is off while the controls take the new bus's values, so that half-loaded controls send
// nothing. The last gains are reset afterwards because they belong to the bus just left.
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

// Fills a plan and runs it. With four buses and three suffixes it lists 12 keys, but only the
// current bus's 3 are echo keys; the other buses go through loadOtherBus() with their stored
// gains. The lambdas copy the bus names and table, so they do not depend on this call's locals.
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
    mPanel->trimName(text);
}

void MixerStripBody::on_lineEdit_editingFinished()
{
    mPanel->finishName();
}

void MixerStripBody::on_pushButtonClose_clicked()
{
    mPanel->close();
}
