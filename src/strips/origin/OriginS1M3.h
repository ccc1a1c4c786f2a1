#pragma once

#include "strips/common/LastSentInt.h"
#include "strips/common/NamedObservers.h"
#include "strips/origin/OriginBase.h"

#include <QFont>

class MenuS1M1;
class QToolButton;

// The configuration panel of the Easy page: the "Duck" menu with the ducking switch
// (stored and sent as "DuckingSwitch"), the "Config" menu (Save and Load with User1 and
// User2, Professional) and the "Router Manuals" button; the last two only report. Its
// push works from the stored switch whatever the sending and enabled flags say.
class OriginS1M3 : public OriginBase, public NamedObservers
{
    Q_OBJECT

public:
    explicit OriginS1M3(QWidget* parent = nullptr, QString name = QString());
    ~OriginS1M3() override;

    OriginS1M3* setName(QString name);
    OriginS1M3* setFont(QFont font);

    void pushStateToDevice() override;
    void loadFromWorkspace() override;
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void duckChosen(const QString& item, const QString& value);
    void relayout();

    QWidget* mBody = nullptr;
    MenuS1M1* mMenuDuck = nullptr;
    MenuS1M1* mMenuConfig = nullptr;
    QToolButton* mButtonRouterManuals = nullptr;
    LastSentInt mSentDuckingSwitch{2147483647};
};
