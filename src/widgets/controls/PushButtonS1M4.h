#pragma once

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Source selector (IN 1, IN 2, IN 1+2) above the noise-cancel type tiles (OFF, NC1, NC2, NC3).
class PushButtonS1M4 : public QWidget
{
    Q_OBJECT

public:
    enum ButtonID
    {
        buttonIN1 = 0,
        buttonIN2 = 1,
        buttonIN12 = 2,
        buttonOFF = 3,
        buttonNC1 = 4,
        buttonNC2 = 5,
        buttonNC3 = 6
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M4(QWidget* parent = nullptr);
    ~PushButtonS1M4() override;

    PushButtonS1M4* setStateIN1(bool state);
    PushButtonS1M4* setStateIN2(bool state);
    PushButtonS1M4* setStateIN12(bool state);
    PushButtonS1M4* setStateOFF(bool state);
    PushButtonS1M4* setStateNC1(bool state);
    PushButtonS1M4* setStateNC2(bool state);
    PushButtonS1M4* setStateNC3(bool state);

signals:
    void buttonStateChanged(PushButtonS1M4::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonIN1_clicked();
    void in_mPushButtonIN2_clicked();
    void in_mPushButtonIN12_clicked();
    void in_mPushButtonOFF_clicked();
    void in_mPushButtonNC1_clicked();
    void in_mPushButtonNC2_clicked();
    void in_mPushButtonNC3_clicked();

private:
    void select(ButtonID button);
    void click(ButtonID button);
    bool& state(ButtonID button);

    QFont mFont;
    bool mStateIN1 = false;
    bool mStateIN2 = false;
    bool mStateIN12 = false;
    bool mStateOFF = false;
    bool mStateNC1 = false;
    bool mStateNC2 = false;
    bool mStateNC3 = false;
    QPushButton mPushButtonIN1;
    QPushButton mPushButtonIN2;
    QPushButton mPushButtonIN12;
    QPushButton mPushButtonOFF;
    QPushButton mPushButtonNC1;
    QPushButton mPushButtonNC2;
    QPushButton mPushButtonNC3;
    QLabel mLabelIN1;
    QLabel mLabelIN2;
    QLabel mLabelIN12;
};
