#include "models/r75/R75_PrivateWidget2.h"

#include "widgets/controls/MenuS1M1.h"

R75_PrivateWidget2::R75_PrivateWidget2(QWidget* parent, QString name) : PresetPanelBase(parent, name)
{
    MenuS1M1* scene = addMenu("Scene", "场景", {{"Chat", "Chat", "聊天"}, {"Vocal", "Vocal", "唱歌"}},
                              QRectF(10, 6, 80, 24.5));
    scene->setHeightPercent(30, 70);
    scene->setFontScale(0.5);
    // The device cannot report the active scene, so no scene shows as selected: the items
    // stay plain and every click reports "true".
    scene->setExclusive(true);
    scene->setItemChecked(QStringLiteral("Chat"), true);
    MenuS1M1* presets = addMenu("User presets", "用户配置", presetItems(), QRectF(10, 34.5, 80, 41.9));
    presets->setHeightPercent(18, 82);
    presets->setFontScale(0.5);
}
