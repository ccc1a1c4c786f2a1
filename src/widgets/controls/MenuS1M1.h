#pragma once

#include "widgets/controls/MenuActionInfo.h"
#include "widgets/controls/MenuItemInfo.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QToolButton;

// A fixed panel that looks like an opened menu: a title over a column of flat item
// buttons separated by thin lines. An item acts by itself or opens a list of options
// beside the panel; every choice is reported as (panel objectName, item name, value).
class MenuS1M1 : public QWidget
{
    Q_OBJECT

public:
    MenuS1M1(QWidget* parent, QString title);

    void addItem(MenuItemInfo item, QList<MenuActionInfo> actions);
    void setItemChecked(QString name, bool checked);
    void setItemText(QString name, QString text);
    void setExclusive(bool exclusive);
    void setFontScale(double scale);
    void setHeightPercent(int title, int items);
    void setTitle(QString title);

    // Where option lists open: 1 to the right of the item, anything else to the left.
    int mMenuSide = 0;

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void itemClicked(QToolButton* button, bool checkable, bool checked);

    QLabel* mTitleLabel = nullptr;
    QHash<QString, QToolButton*> mItemTable;
    QList<QToolButton*> mItemButtons;
    QList<QWidget*> mSeparators;
    int mTitlePercent = 25;
    int mItemsPercent = 75;
    QColor mTitleBackground{45, 45, 45};
    QColor mTitleTextColor{161, 161, 161};
    QColor mPanelColor{22, 22, 22};
    QColor mItemTextColor{161, 161, 161};
    QButtonGroup* mButtonGroup = nullptr;
    double mFontScale = 0.6;
};
