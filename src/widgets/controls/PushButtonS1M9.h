/*
 * Declares a two-switch widget with silent setters for both switches and a signalling one for
 * MUTE.
 */
#pragma once

#include <QFont>
#include <QPushButton>
#include <QWidget>

// 48V above MUTE, centred.
class PushButtonS1M9 : public QWidget
{
    Q_OBJECT

public:
    // Sent with buttonStateChanged(); the numbers belong to this class, and button48V is 3 in
    // PushButtonS1M8.
    enum ButtonID
    {
        button48V = 0,
        buttonMUTE = 1
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M9(QWidget* parent = nullptr);
    ~PushButtonS1M9() override;

    PushButtonS1M9* setState48V(bool state);
    PushButtonS1M9* setStateMUTE(bool state);
    PushButtonS1M9* setStateMUTEAndEmit(bool state);
    bool getState48V() const { return mState48V; }
    bool getStateMUTE() const { return mStateMUTE; }
    // Hides the non-virtual QWidget::setFont(), so call it through this type to get the new
    // layout.
    PushButtonS1M9* setFont(const QFont& font);

signals:
    void buttonStateChanged(PushButtonS1M9::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButton48V_clicked();
    void in_mPushButtonMUTE_clicked();

private:
    QFont mFont;
    bool mState48V = false;
    bool mStateMUTE = false;
    QPushButton mPushButton48V;
    QPushButton mPushButtonMUTE;
    // Percentage of the widget's width taken by both buttons; it has no setter here.
    int mWidthPercent = 40;
};
