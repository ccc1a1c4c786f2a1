#pragma once

#include "app/AppSettingsObserver.h"
#include "dialogs/FramelessWindow.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class CustomTabBar;
class QStackedWidget;
class QVBoxLayout;

// The settings dialog: a row of tabs over a stack of pages in a frameless dialog that is
// moved by its title bar only. It switches the tab captions with the language and takes
// its size from the scale factor.
class TabWidgetS1M1 : public FramelessWindow, public AppSettingsObserver
{
    Q_OBJECT

public:
    using TabTexts = QHash<QString, QList<QPair<int, QString>>>;

    explicit TabWidgetS1M1(QWidget* parent = nullptr, QString name = QString());

    void addTab(QWidget* page, QString title);
    void setTabTexts(TabTexts texts);
    void setFont(QFont font);
    void setName(QString name);
    void setScaleFactor(double factor);
    void applyTabTexts(QString language);

    void appSettingChanged(QString objectName, QString attribute, QString value) override;
    void dragWindow(QPointF delta) override;

    CustomTabBar* tabBar() const { return mTabBar; }
    QStackedWidget* stackedWidget() const { return mStackedWidget; }
    double scaleFactor() const { return mScaleFactor; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void in_mTabBar_currentChanged(int index);

    QWidget* mBody = nullptr;
    QFont mFont;
    CustomTabBar* mTabBar = nullptr;
    QStackedWidget* mStackedWidget = nullptr;
    QVBoxLayout* mBodyLayout = nullptr;
    TabTexts mTabTexts;
    double mScaleFactor = 1.0;
    // Whether the press that started the current drag was on the title bar.
    bool mPressOnTitleBar = false;
};
