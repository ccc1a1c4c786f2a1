/*
 * Builds a preset panel with one menu, listing presetItems() under an English and a Chinese title.
 */
#include "models/r75/R75_PrivateWidget5.h"

#include "widgets/controls/MenuS1M1.h"

R75_PrivateWidget5::R75_PrivateWidget5(QWidget* parent, QString name) : PresetPanelBase(parent, name)
{
    MenuS1M1* presets = addMenu("User presets", "用户配置", presetItems(), QRectF(10, 54, 80, 41.9));
    presets->setHeightPercent(18, 82);
    presets->setFontScale(0.5);
}
