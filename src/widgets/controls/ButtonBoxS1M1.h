#pragma once

#include <QFont>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QFrame;
class QGridLayout;
class QPushButton;

// The "+" box at the end of a strip section. It holds one button per strip name; the
// names the section offers (hidden strips) are listed when "+" is clicked, and a click on
// one reports (name, "", "") and withdraws it. The list collapses back to "+" one second
// after the pointer leaves the box.
class ButtonBoxS1M1 : public QWidget
{
    Q_OBJECT

public:
    explicit ButtonBoxS1M1(QWidget* parent = nullptr);
    ~ButtonBoxS1M1() override;

    ButtonBoxS1M1* setItems(QStringList names);
    ButtonBoxS1M1* offerItem(QString name);
    ButtonBoxS1M1* setOfferedItems(QStringList names);
    ButtonBoxS1M1* setItemSizePercent(int width, int height);
    ButtonBoxS1M1* setFont(QFont font);
    int offeredCount() const { return mOfferedCount; }

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mButtonAddition_clicked();
    void in_mTimer_timeout();
    void in_mButtonListAll_clicked();

private:
    struct Item
    {
        bool offered = false;
        QPushButton* button = nullptr;
    };

    void relayout();
    void countOffered();
    void deleteItems();

    QGridLayout* mFormLayout = nullptr;
    QFrame* mFrame = nullptr;
    QFont mFont;
    QPushButton* mButtonAddition = nullptr;
    QTimer mTimer;
    QList<Item> mItems;
    int mOfferedCount = 0;
    QString mWidestName;
    int mItemWidthPercent = 90;
    int mItemHeightPercent = 20;
};
