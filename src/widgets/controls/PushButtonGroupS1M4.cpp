/*
 * Supplies the data for a single MUTE switch: its table, its layout and the slot that passes
 * clicks to the base.
 */
#include "widgets/controls/PushButtonGroupS1M4.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

namespace {

PushButtonGroupBody::Table tableS1M4()
{
    PushButtonGroupBody::Table t;
    t.buttons = {QStringLiteral("MUTE")};
    // With one button the mask is just its state, so off shows PBG1_0 and on shows PBG1_1.
    t.styleByMask = PushButtonGroupStyle::maskTable(1, {0, 1});
    t.fit = PushButtonGroupBody::FontFit::toHeight(QStringLiteral("MUTE"));
    return t;
}

} // namespace

PushButtonGroupS1M4::PushButtonGroupS1M4(QWidget* parent)
    : PushButtonGroupOf(parent, "PushButtonGroupS1M4", QSize(120, 70), QSize(12, 7), tableS1M4())
{
    // 11 + 14 + 10 is 35, half of the 70 above.
    form().surround({11, 14, 10, 11, 38, 11});
    form().centreSingle(QStringLiteral("MUTE"));
    start();
}

// clang-format off
void PushButtonGroupS1M4::on_PushButtonMUTE_clicked(bool checked) { buttonClicked(QStringLiteral("MUTE"), checked); }
// clang-format on
