/*
 * Declares a widget that owns its labels and buttons by value and announces a click through one
 * signal carrying a word.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Body of the yes/no box: three centred lines of text over the buttons "yes" and "no".
class MessageBoxS1M1_WidgetS1M1 : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxS1M1_WidgetS1M1(QWidget* parent = nullptr);

    MessageBoxS1M1_WidgetS1M1* setLabel1Color(QColor colour);
    MessageBoxS1M1_WidgetS1M1* setLabel2Color(QColor colour);
    MessageBoxS1M1_WidgetS1M1* setLabel3Color(QColor colour);
    MessageBoxS1M1_WidgetS1M1* setYesButtonColor(QColor text, QColor background);
    MessageBoxS1M1_WidgetS1M1* setNoButtonColor(QColor text, QColor background);

signals:
    // Carries "Yes" or "No", which the dialog compares literally; change both sides together.
    void buttonClicked(QString button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonAll_clicked();

private:
    // Keeps the last fitted size between resizes, as the fallback when a new fit gives none.
    QFont mFont;
    QLabel mLabel1;
    QLabel mLabel2;
    QLabel mLabel3;
    QPushButton mPushButtonYes;
    QPushButton mPushButtonNo;
};
