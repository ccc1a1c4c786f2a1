#pragma once

#include "strips/common/NamedObservers.h"

#include <QList>
#include <QRectF>
#include <QWidget>

class MenuS1M1;

// The narrow side panels of the device pages: an inner panel that keeps a 53 : 160
// shape, menus placed in percent of it, a width that follows the height (a third of
// it), menu clicks re-emitted under the panel's own name, and English and Chinese texts.
// The panels keep nothing in the workspace.
class PresetPanelBase : public QWidget, public NamedObservers
{
    Q_OBJECT

public:
    ~PresetPanelBase() override;

    PresetPanelBase* setName(QString name);
    // The font goes to every widget below the panel, not to the panel itself.
    PresetPanelBase* setFont(QFont font);

    void loadFromWorkspace() override {}
    void appSettingChanged(QString objectName, QString attribute, QString value) override;

    QWidget* innerPanel() const { return mInner; }

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    explicit PresetPanelBase(QWidget* parent, const QString& name);

    struct ItemText
    {
        const char* name;
        const char* english;
        const char* chinese;
    };
    // Adds a menu of plain items at place (percent of the inner panel: x, y, width, height).
    MenuS1M1* addMenu(const char* english, const char* chinese, const QList<ItemText>& items, QRectF place);
    // The four items of the User presets menu.
    static QList<ItemText> presetItems();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Menu
    {
        MenuS1M1* menu;
        const char* english;
        const char* chinese;
        QList<ItemText> items;
        QRectF place;
    };
    void placeMenus();

    QWidget* mInner = nullptr;
    QList<Menu> mMenus;
};
