#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class BatteryS1M1;
class ComboBoxS1M2;
class HeadBarRow;
class QLabel;
class QPushButton;

// The header bar of the factory and Easy pages: the logo on the dark band. Its audio
// choices, battery gauge and settings button exist but stay hidden.
class FieldHeadBase2 : public QWidget
{
    Q_OBJECT

public:
    explicit FieldHeadBase2(QWidget* parent = nullptr);

    FieldHeadBase2* setFont(QFont font);
    FieldHeadBase2* setLanguage(QString language);

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mPushButtonAll_clicked();
    void in_mComboBoxAll_attributeChanged(QString objectName, QString attribute, QString value);

private:
    HeadBarRow row() const;

    QFont mFont;
    QString mLanguage = QStringLiteral("Chinese");
    QColor mFillColor{31, 31, 31};
    QLabel* mLabelLogo = nullptr;
    QLabel* mLabelSampleRate = nullptr;
    QLabel* mLabelBufferSize = nullptr;
    ComboBoxS1M2* mComboBoxSampleRate = nullptr;
    ComboBoxS1M2* mComboBoxBufferSize = nullptr;
    BatteryS1M1* mBattery = nullptr;
    QPushButton* mPushButtonSettings = nullptr;
};
