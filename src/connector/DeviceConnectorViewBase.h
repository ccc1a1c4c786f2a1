#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

// The page view of the device connector. The connector drives it only through these
// operations and learns the user's choices only from attributeChanged, so every series
// can bring its own view.
class DeviceConnectorViewBase : public QWidget
{
    Q_OBJECT

public:
    explicit DeviceConnectorViewBase(QWidget* parent = nullptr);
    ~DeviceConnectorViewBase() override;

    virtual void setFont(QFont font) = 0;
    virtual void setLanguage(QString language) = 0;
    virtual void setVersionInfo(QString current, QString latest) = 0;
    virtual void setProgressText(QString text) = 0;
    virtual void setProgress(int value) = 0;
    virtual void setProgressMessages(QString text) = 0;
    // The reason the failed-update page shows in place of its own text; empty gives it back.
    virtual void setUpdateFailedText(QString text) = 0;
    virtual int currentPage() = 0;
    virtual void setCurrentPage(int index) = 0;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);
};
