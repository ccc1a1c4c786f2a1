#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QMovie;

// Body of a busy box: one centred label that shows an animation while the box is open.
// It reports nothing; its caller closes the box when the work is done.
class MessageBoxWidget6 : public QWidget
{
    Q_OBJECT

public:
    explicit MessageBoxWidget6(QWidget* parent = nullptr);
    ~MessageBoxWidget6() override;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont mFont;
    QString mLanguage = QStringLiteral("English");
    QLabel* mLabelMovie = nullptr;
    QMovie* mMovie = nullptr;
};
