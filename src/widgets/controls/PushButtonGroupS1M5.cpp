/*
 * Supplies the data for two switches that share one picture, chosen by the combination of both
 * states. The slots pass clicks to the base by name.
 */
#include "widgets/controls/PushButtonGroupS1M5.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

namespace {

PushButtonGroupBody::Table tableS1M5()
{
    PushButtonGroupBody::Table t;
    t.buttons = {QStringLiteral("48V"), QStringLiteral("AUTO")};
    // 48V is bit 0 and AUTO bit 1, yet the pictures are numbered the other way round: 48V alone
    // shows picture 2 and AUTO alone picture 1.
    t.styleByMask = PushButtonGroupStyle::maskTable(12, {0, 2, 1, 3});
    t.fit = PushButtonGroupBody::FontFit::toRect(QStringLiteral("AUTO"), QStringLiteral("DUCKING"));
    return t;
}

} // namespace

PushButtonGroupS1M5::PushButtonGroupS1M5(QWidget* parent)
    : PushButtonGroupOf(parent, "PushButtonGroupS1M5", QSize(120, 100), QSize(6, 5), tableS1M5())
{
    form().surround({8, 34, 8, 11, 38, 11});
    form().centreColumn(buttons(), 14, 6);
    start();
}

// clang-format off
void PushButtonGroupS1M5::on_PushButton48V_clicked(bool checked) { buttonClicked(QStringLiteral("48V"), checked); }
void PushButtonGroupS1M5::on_PushButtonAUTO_clicked(bool checked) { buttonClicked(QStringLiteral("AUTO"), checked); }
// clang-format on
