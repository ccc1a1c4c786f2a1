/*
 * Declares a single MUTE switch with silent and signalling setters and an adjustable width and
 * font.
 */
#pragma once

#include <QFont>
#include <QPushButton>
#include <QWidget>

// A single MUTE switch, centred, with a corner radius that follows the height.
class PushButtonS1M7 : public QWidget
{
    Q_OBJECT

public:
    enum ButtonID
    {
        buttonMUTE = 0
    };
    Q_ENUM(ButtonID)

    explicit PushButtonS1M7(QWidget* parent = nullptr);
    ~PushButtonS1M7() override;

    PushButtonS1M7* setStateMUTE(bool state);
    PushButtonS1M7* setStateMUTEAndEmit(bool state);
    bool getStateMUTE() const { return mStateMUTE; }
    PushButtonS1M7* setWidthPercent(int value);
    // Hides QWidget::setFont(), which is not virtual: a call through a QWidget pointer skips this
    // one and its new layout.
    PushButtonS1M7* setFont(const QFont& font);

signals:
    void buttonStateChanged(PushButtonS1M7::ButtonID button, bool state);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonMUTE_clicked();

private:
    // Reruns the layout at the current size.
    void relayout();

    QFont mFont;
    bool mStateMUTE = false;
    QPushButton mPushButtonMUTE;
    int mWidthPercent = 40;
    // Kept between resizes so that setters and clicks can restyle with the current radius.
    int mRadius = 0;
};
