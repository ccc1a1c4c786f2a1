#pragma once

#include "strips/common/AudioSourceControl.h"
#include "strips/common/HoverCloseController.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/LastSentText.h"
#include "strips/common/NameFieldController.h"
#include "strips/common/NamedObservers.h"
#include "strips/input/InputBase.h"
#include "strips/mixer/MixerBase.h"

#include <QLineEdit>
#include <QPushButton>

// Stand-in strips for the kit's tests, built on the real bases: what a concrete strip of
// each family has to supply, and no more.

// An input strip with SOLO and MUTE per channel; a stereo one acts on left and right
// while unlinked. A MUTE handler stores the user's own mute ("MUTE", "MUTELeft",
// "MUTERight") and pushes; a SOLO handler stores "SOLO" ...
class SoloFixtureStrip : public InputBase, public NamedObservers
{
public:
    // A mono strip ignores the left and right operations, as every input strip does.
    explicit SoloFixtureStrip(const QString& name, bool stereo = false, QWidget* parent = nullptr);

    // User clicks.
    void clickSolo() { setSoloAndEmit(!mSolo[0]); }
    void clickSoloLeft() { setSoloLeftAndEmit(!mSolo[1]); }
    void clickSoloRight() { setSoloRightAndEmit(!mSolo[2]); }
    void clickMute() { setMuteAndEmit(!mMute[0]); }
    // A device report setting MUTE silently, then the MUTE handler's bookkeeping.
    void deviceMute(bool on);

    void setSoloState(bool on) override { mSolo[0] = on; }
    void setSoloLeftState(bool on) override { mSolo[1] = on && mStereo; }
    void setSoloRightState(bool on) override { mSolo[2] = on && mStereo; }
    void setMuteState(bool on) override { mMute[0] = on; }
    void setMuteLeftState(bool on) override { mMute[1] = on && mStereo; }
    void setMuteRightState(bool on) override { mMute[2] = on && mStereo; }
    void setSoloAndEmit(bool on) override;
    void setSoloLeftAndEmit(bool on) override;
    void setSoloRightAndEmit(bool on) override;
    void setMuteAndEmit(bool on) override;
    void setMuteLeftAndEmit(bool on) override;
    void setMuteRightAndEmit(bool on) override;
    bool isSolo() override { return mSolo[0]; }
    bool isSoloLeft() override { return mSolo[1]; }
    bool isSoloRight() override { return mSolo[2]; }
    bool isMute() override { return mMute[0]; }
    bool isMuteLeft() override { return mMute[1]; }
    bool isMuteRight() override { return mMute[2]; }

    // Sends "MUTE" (and "MUTELeft"/"MUTERight") when it differs; "1" while disabled.
    void pushStateToDevice() override;
    // "SOLO", "MUTE" (and the sides) from the workspace, linked as stored.
    void loadFromWorkspace() override;
    void appSettingChanged(QString, QString, QString) override {}

    int muteEmissions = 0;

private:
    void soloHandler(int side);
    void muteHandler(int side);

    bool mStereo;
    bool mSolo[3] = {false, false, false};
    bool mMute[3] = {false, false, false};
    LastSentInt mLastMute[3];
};

// A mono mixer strip: one fader (int dB), SOLO and MUTE per bus, gains g, 0, 0, g. Its
// sendAllBusGains sends every other bus's gains from the workspace, by the section's
// tables, as the IN 1/IN 2 pair does when a balance moves.
class MixerFixtureStrip : public MixerBase, public NamedObservers
{
public:
    explicit MixerFixtureStrip(const QString& name, const QString& defaultName, QWidget* parent = nullptr);

    void setFader(int dB);
    int fader() const { return mFader; }
    void clickSolo() { setSoloAndEmit(!mSolo); }
    void clickMute() { setMuteAndEmit(!mMute); }
    void sendAllBusGains();
    GainMatrix::Gains busGains(const QString& bus);

    void setSoloState(bool on) override { mSolo = on; }
    void setSoloLeftState(bool) override {}
    void setSoloRightState(bool) override {}
    void setMuteState(bool on) override { mMute = on; }
    void setMuteLeftState(bool) override {}
    void setMuteRightState(bool) override {}
    void setSoloAndEmit(bool on) override;
    void setSoloLeftAndEmit(bool) override {}
    void setSoloRightAndEmit(bool) override {}
    void setMuteAndEmit(bool on) override;
    void setMuteLeftAndEmit(bool) override {}
    void setMuteRightAndEmit(bool) override {}
    bool isSolo() override { return mSolo; }
    bool isSoloLeft() override { return false; }
    bool isSoloRight() override { return false; }
    bool isMute() override { return mMute; }
    bool isMuteLeft() override { return false; }
    bool isMuteRight() override { return false; }

    void loadBus(QString bus) override;
    void sendGainMatrix() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString, QString, QString) override {}

private:
    int mFader = 0;
    bool mSolo = false;
    bool mMute = false;
};

// A strip of the plain families (OutputBase, OriginBase): name field with hover close
// button, a gain (int dB) and a MUTE, and (output strips) an audio source taken from the
// workspace. Push order: "AudioSource", "GAIN", "MUTE".
template <class Base>
class PlainFixtureStrip : public Base, public NamedObservers
{
public:
    explicit PlainFixtureStrip(bool withSource, QWidget* parent = nullptr)
        : Base(parent), mWithSource(withSource)
    {
        Base::setMinimumSize(56, 220);
        nameField = new QLineEdit(this);
        nameField->setGeometry(0, 0, 56, 18);
        closeButton = new QPushButton(this);
        hover = new HoverCloseController(this, nameField, closeButton, this,
                                         [this] { return Base::mEnabled && Base::mClosable; });
        name = new NameFieldController(this, nameField, 6);
        QObject::connect(nameField, &QLineEdit::textChanged, this, [this](const QString& text) { name->trim(text); });
        QObject::connect(nameField, &QLineEdit::editingFinished, this, [this] {
            Base::saveAttribute(QStringLiteral("ChannelName"), name->finish(Base::mDefaultName));
        });
        QObject::connect(closeButton, &QPushButton::clicked, this, [this] {
            emit Base::attributeChanged(Base::mDefaultName, QStringLiteral("Hide"), QStringLiteral("1"));
            hover->hideButton();
        });
    }

    void setGain(int dB)
    {
        gain = dB;
        Base::saveAttribute(QStringLiteral("GAIN"), dB);
        pushStateToDevice();
    }
    void setMute(bool on)
    {
        mute = on;
        Base::saveAttribute(QStringLiteral("MUTE"), on);
        pushStateToDevice();
    }

    void pushStateToDevice() override
    {
        if (!Base::mSendEnabled)
            return;
        if (Base::mEnabled && mWithSource) {
            const QString stored = loadText(QStringLiteral("AudioSource"));
            if (source.takeIfChanged(stored))
                Base::emitAttribute(QStringLiteral("AudioSource"), stored);
        }
        if (lastGain.update(gain))
            Base::emitAttribute(QStringLiteral("GAIN"), QString::number(gain));
        const int m = Base::mEnabled ? int(mute) : 1;
        if (lastMute.update(m))
            Base::emitAttribute(QStringLiteral("MUTE"), QString::number(m));
    }

    void loadFromWorkspace() override
    {
        StripLoadPlan plan;
        if (mWithSource)
            plan.keys.append({QStringLiteral("AudioSource"), source.defaultSource(), StripValueType::Text});
        plan.keys.append({QStringLiteral("GAIN"), 0, StripValueType::Int});
        plan.keys.append({QStringLiteral("MUTE"), false, StripValueType::Bool});
        plan.resetLastSent = [this] {
            source.reset();
            lastGain.reset();
            lastMute.reset();
        };
        plan.apply = [this] {
            nameField->setText(loadText(QStringLiteral("ChannelName")));
            gain = loadInt(QStringLiteral("GAIN"));
            mute = loadBool(QStringLiteral("MUTE"));
        };
        Base::runWorkspaceLoad(plan);
    }
    void appSettingChanged(QString, QString, QString) override {}

    QLineEdit* nameField = nullptr;
    QPushButton* closeButton = nullptr;
    HoverCloseController* hover = nullptr;
    NameFieldController* name = nullptr;
    AudioSourceControl source;
    LastSentInt lastGain;
    LastSentInt lastMute;
    int gain = 0;
    bool mute = false;

private:
    bool mWithSource;
};
