#pragma once

#include "strips/common/LastSentFloat.h"
#include "strips/common/LastSentInt.h"
#include "strips/common/NamedObservers.h"
#include "strips/common/StripGeometry.h"
#include "strips/common/StripLoadPlan.h"
#include "strips/origin/OriginBase.h"

#include <QFont>
#include <QStringList>

class InputStripFrame;
class PushButtonGroupS1M4;

// The body the Mobile page's strips share: the panel with its name band, hover close
// button and overlay, one gain control and the MUTE button, "GAIN"/"MUTE" in the
// workspace, device reports that move the controls silently, and the push of the gain
// and MUTE (MUTE "1" while the strip is disabled).
//
// The concrete strips give the gain control, the gain's report ("GAIN", or "GAINLeft"
// then "GAINRight"), their key order and, where they have more device attributes, the
// ones sent ahead of the gain.
class OriginGainStrip : public OriginBase, public NamedObservers
{
    Q_OBJECT

public:
    // What the concrete strips set apart.
    struct Shape
    {
        // Object name of the MUTE group.
        QString muteGroupName;
        // True: the gain goes out as "GAINLeft" then "GAINRight"; false: as "GAIN".
        bool sideGains = false;
        // Key order of the first load and of the echoes, after "ChannelName".
        QStringList keyOrder;
        QSize minimumSize;
        // Corner radius as a fraction of the width.
        double radius = 0.06;
    };

    ~OriginGainStrip() override;

    OriginGainStrip* setChannelNameEditable(bool editable);
    OriginGainStrip* setUnmuteOnGainChange(bool on);
    OriginGainStrip* setOverlayVisible(bool visible);
    bool isOverlayVisible() const;

    // Device reports: the control moves silently, the value is stored and counts as sent.
    OriginGainStrip* setGain(float dB);
    OriginGainStrip* setMute(bool on);

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    OriginGainStrip(QWidget* parent, const Shape& shape);

    // The gain control; showGain holds a value outside the control's range to the range.
    virtual float gainValue() const = 0;
    virtual void showGain(float dB) = 0;
    virtual float gainDefault() const = 0;

    // The strip's further device attributes: keys (with first-load values), never-sent
    // reset, the controls taking their stored values, and the push ahead of the gain
    // (only while enabled).
    virtual QList<StripKey> extraKeys() const { return {}; }
    virtual void resetExtras() {}
    virtual void applyExtras() {}
    virtual void pushExtras() {}
    // Runs between the first-load writes and the controls taking their values.
    virtual void afterFirstLoad(bool firstLoad) { Q_UNUSED(firstLoad); }

    // What the user's gain move and MUTE click do (the concrete slots call these).
    void gainMoved(float value);
    void muteGroupChanged(const QString& button, const QString& state);

    bool muteOn() const;
    // Places the name band and fits its font; returns the band's height.
    int layoutNameBand();
    // A group's height for a width, keeping the ratio of its minimum size.
    static int ratioHeight(const QWidget* widget, int width) { return StripGeometry::ratioHeight(widget, width); }

    InputStripFrame* mForm;
    PushButtonGroupS1M4* mMuteGroup;
    QFont mFont;
    LastSentInt mLastMute;
    LastSentFloat mLastGain;
    bool mUnmuteOnGainChange = false;

private slots:
    void on_lineEdit_textChanged(QString text);
    void on_lineEdit_editingFinished();
    void on_pushButtonClose_clicked();

private:
    Shape mShape;
};

// The concrete strips redeclare the shared setters so that a builder's chain keeps the
// strip's own type.
#define ORIGIN_GAIN_SETTERS(Strip)                                                     \
    Strip* setChannelNameEditable(bool editable)                                     \
    {                                                                                \
        OriginGainStrip::setChannelNameEditable(editable);                           \
        return this;                                                                 \
    }                                                                                \
    Strip* setUnmuteOnGainChange(bool on)                                            \
    {                                                                                \
        OriginGainStrip::setUnmuteOnGainChange(on);                                  \
        return this;                                                                 \
    }                                                                                \
    Strip* setOverlayVisible(bool visible)                                           \
    {                                                                                \
        OriginGainStrip::setOverlayVisible(visible);                                 \
        return this;                                                                 \
    }                                                                                \
    Strip* setGain(float dB)                                                         \
    {                                                                                \
        OriginGainStrip::setGain(dB);                                                \
        return this;                                                                 \
    }                                                                                \
    Strip* setMute(bool on)                                                          \
    {                                                                                \
        OriginGainStrip::setMute(on);                                                \
        return this;                                                                 \
    }
