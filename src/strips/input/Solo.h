#pragma once

#include "strips/common/StripBase.h"

// Solo-in-place for one strip of a section (input strips) or of a mix bus (mixer
// strips): while the section's solo count is not 0, a channel's MUTE is on exactly when
// it is not soloed; when the count returns to 0 every channel gets its user's own mute
// back. The section owns the count; the strip reads it through a pointer (an unbound
// strip reads 0) and reports its own solo on soloStateChanged.
class Solo : public StripBase
{
    Q_OBJECT

public:
    explicit Solo(QWidget* parent = nullptr);
    ~Solo() override;

    // The section's solo count this strip reads (null: no solo mode).
    Solo* bindSoloState(const int* soloState);
    int soloCount() const { return mSoloState ? *mSoloState : 0; }
    bool inSoloMode() const { return soloCount() != 0; }
    bool isLinked() const { return mLinked; }
    bool savedMute() const { return mMuteSaved; }
    bool savedMuteLeft() const { return mMuteLeftSaved; }
    bool savedMuteRight() const { return mMuteRightSaved; }

    void applySoloMode();
    bool onSoloChanged();
    bool onSoloLeftChanged();
    bool onSoloRightChanged();
    bool onMuteChanged();
    bool onMuteLeftChanged();
    bool onMuteRightChanged();
    void loadSoloState(bool linked, bool solo, bool soloLeft, bool soloRight, bool mute, bool muteLeft, bool muteRight);
    void setLinked(bool linked);

    virtual void setSoloState(bool) = 0;
    virtual void setSoloLeftState(bool) = 0;
    virtual void setSoloRightState(bool) = 0;
    virtual void setMuteState(bool) = 0;
    virtual void setMuteLeftState(bool) = 0;
    virtual void setMuteRightState(bool) = 0;
    virtual void setSoloAndEmit(bool) = 0;
    virtual void setSoloLeftAndEmit(bool) = 0;
    virtual void setSoloRightAndEmit(bool) = 0;
    virtual void setMuteAndEmit(bool) = 0;
    virtual void setMuteLeftAndEmit(bool) = 0;
    virtual void setMuteRightAndEmit(bool) = 0;
    virtual bool isSolo() = 0;
    virtual bool isSoloLeft() = 0;
    virtual bool isSoloRight() = 0;
    virtual bool isMute() = 0;
    virtual bool isMuteLeft() = 0;
    virtual bool isMuteRight() = 0;

signals:
    void soloStateChanged(QString objectName, bool state);

public slots:
    // Re-emits a solo report as the attribute "Solo" ("1"/"0").
    void in_widgetBase_soloStateChanged(QString objectName, bool state);

protected:
    // Hiding a soloed strip withdraws its solo from the count; showing it counts it again.
    void reportSoloForEnable(bool enabled) override;

    const int* mSoloState = nullptr;
    bool mLinked = false;
    bool mMuteSaved = false;
    bool mMuteLeftSaved = false;
    bool mMuteRightSaved = false;

private:
    enum class Side
    {
        Main,
        Left,
        Right
    };
    bool solo(Side side);
    bool mute(Side side);
    void muteAndEmit(Side side, bool on);
    void soloAndEmit(Side side, bool on);
    bool& saved(Side side);
    void alignMute(Side side);
    bool onSideSoloChanged(Side side);
    bool onSideMuteChanged(Side side);
};
