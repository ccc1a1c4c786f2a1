#pragma once

#include <QButtonGroup>
#include <QColor>
#include <QFont>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

// Body of the choice box: three exclusive options (the third checked at first) over a
// confirm and a cancel button.
class MessageBoxS2M1_WidgetS2M1 : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxS2M1_WidgetS2M1(QWidget* parent = nullptr);

    MessageBoxS2M1_WidgetS2M1* setRadio1Color(QColor colour);
    MessageBoxS2M1_WidgetS2M1* setRadio2Color(QColor colour);
    MessageBoxS2M1_WidgetS2M1* setRadio3Color(QColor colour);
    MessageBoxS2M1_WidgetS2M1* setConfirmButtonColor(QColor text, QColor background);
    MessageBoxS2M1_WidgetS2M1* setCancelButtonColor(QColor text, QColor background);

signals:
    // The checked option's id (1 to 3) on confirm, 0 on cancel.
    void buttonClicked(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonAll_clicked();

private:
    QFont mFont;
    QRadioButton mRadioButton1;
    QRadioButton mRadioButton2;
    QRadioButton mRadioButton3;
    QButtonGroup mButtonGroup;
    QPushButton mPushButtonConfirm;
    QPushButton mPushButtonCancel;
};
