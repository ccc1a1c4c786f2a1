#pragma once

#include "strips/common/NamedObservers.h"
#include "strips/input/InputBase.h"

#include <QFont>
#include <QTimer>

class HoverCloseController;
class QFrame;
class QLineEdit;
class QPushButton;
class VolumeMeterS1M8;

// The left-hand card of the ducking windows: the ducked channel pair's name in a
// read-only header and one stereo meter (left bar IN 1, right bar IN 2). It shares the
// input strips' naming, close button and reports, but takes no part in solo or mute,
// stores nothing and sends nothing.
class R75_PrivateWidget1_1 : public InputBase, public NamedObservers
{
    Q_OBJECT

public:
    explicit R75_PrivateWidget1_1(QWidget* parent = nullptr, QString name = QString());
    ~R75_PrivateWidget1_1() override;

    // notify false sets the name with the field's signals blocked, so no width check runs.
    void setChannelName(QString name, bool notify);
    QString channelName() const;
    R75_PrivateWidget1_1* setFont(QFont font);
    R75_PrivateWidget1_1* setMeterLevelLeft(int tenthsDb);
    R75_PrivateWidget1_1* setMeterLevelRight(int tenthsDb);

    void setSoloState(bool) override {}
    void setSoloLeftState(bool) override {}
    void setSoloRightState(bool) override {}
    void setMuteState(bool) override {}
    void setMuteLeftState(bool) override {}
    void setMuteRightState(bool) override {}
    void setSoloAndEmit(bool) override {}
    void setSoloLeftAndEmit(bool) override {}
    void setSoloRightAndEmit(bool) override {}
    void setMuteAndEmit(bool) override {}
    void setMuteLeftAndEmit(bool) override {}
    void setMuteRightAndEmit(bool) override {}
    bool isSolo() override { return false; }
    bool isSoloLeft() override { return false; }
    bool isSoloRight() override { return false; }
    bool isMute() override { return false; }
    bool isMuteLeft() override { return false; }
    bool isMuteRight() override { return false; }

    void pushStateToDevice() override {}
    void loadFromWorkspace() override {}
    void appSettingChanged(QString, QString, QString) override {}

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_lineEdit_textChanged(const QString& text);
    void on_lineEdit_editingFinished();
    void on_pushButtonClose_clicked();

private:
    void relayout();

    QFrame* mFrame = nullptr;
    QLineEdit* mLineEdit = nullptr;
    VolumeMeterS1M8* mMeter = nullptr;
    QPushButton* mCloseButton = nullptr;
    HoverCloseController* mHover = nullptr;
    QFont mFont;
};
