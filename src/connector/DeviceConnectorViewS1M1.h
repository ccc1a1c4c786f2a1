#pragma once

#include "connector/DeviceConnectorViewBase.h"

class QResizeEvent;

// The connector's view of the R series: thirteen pages in a stack, each a short text with
// at most two buttons and a check box.
//
//   0 no device       4 duplicates          8 progress (text, bar, messages)
//   1 connecting      5 checking updates    9 application download failed
//   2 driver missing  6 update offer        10 firmware download failed
//   3 failed          7 network error       11 DFU failed, 12 DFU successful
class DeviceConnectorViewS1M1 : public DeviceConnectorViewBase
{
    Q_OBJECT

public:
    explicit DeviceConnectorViewS1M1(QWidget* parent = nullptr);
    ~DeviceConnectorViewS1M1() override;

    void setFont(QFont font) override;
    void setLanguage(QString language) override;
    void setVersionInfo(QString current, QString latest) override;
    void setProgressText(QString text) override;
    void setProgress(int value) override;
    void setProgressMessages(QString text) override;
    void setUpdateFailedText(QString text) override;
    int currentPage() override;
    void setCurrentPage(int index) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void on_Page6PushButton1_clicked();
    void on_Page6PushButton2_clicked();
    void on_Page6CheckBox_checkStateChanged(int state);
    void on_Page7PushButton1_clicked();
    void on_Page7PushButton2_clicked();
    void on_Page7CheckBox_checkStateChanged(int state);
    void on_Page9PushButton1_clicked();
    void on_Page9PushButton2_clicked();
    void on_Page9CheckBox_checkStateChanged(int state);
    void on_PageAPushButton1_clicked();
    void on_PageAPushButton2_clicked();
    void on_PageBPushButton_clicked();
    void on_PageCPushButton_clicked();

private:
    struct Form;
    Form* mForm = nullptr;
    QFont mFont;
    QString mLanguage;
    QString mUpdateFailedText;    // set by the connector, shown in place of the page's own text
    QString mOwnUpdateFailedText; // the page's own text in the current language

    void connectForm();
    // Runs the resize handling for the current size, so that new texts are fitted.
    void refit();
    void applyStyles();
    static QString versionSuffix(const QString& version);
};
