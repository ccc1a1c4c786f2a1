#pragma once

#include <QComboBox>
#include <QFont>
#include <QStringList>

// The plain list choice of the page header bars (sample rate, buffer size): filled with
// texts and a current one without a report; a user's choice is reported as
// (objectName, "ItemChanged", text).
class ComboBoxS1M2 : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBoxS1M2(QWidget* parent = nullptr);

    ComboBoxS1M2* setItems(QStringList items, QString current);
    ComboBoxS1M2* setFont(QFont font);
    ComboBoxS1M2* setName(QString name);

    void showPopup() override;
    void hidePopup() override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private slots:
    void in_mComboBox_currentTextChanged(QString text);

private:
    void fitFont();

    QFont mFont;
    bool mArmed = false;
};
