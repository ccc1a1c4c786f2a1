/*
 * Supplies the data for a single MUTE switch, 80 wide where PushButtonGroupS1M4 has 120, with
 * pictures from a set of its own.
 */
#include "widgets/controls/PushButtonGroupS1M8.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

namespace {

PushButtonGroupBody::Table tableS1M8()
{
    PushButtonGroupBody::Table t;
    t.buttons = {QStringLiteral("MUTE")};
    // The mask is the state of the one button: off shows PBG11_0 and on shows PBG11_1.
    t.styleByMask = PushButtonGroupStyle::maskTable(11, {0, 1});
    t.fit = PushButtonGroupBody::FontFit::toHeight(QStringLiteral("MUTE"));
    return t;
}

} // namespace

PushButtonGroupS1M8::PushButtonGroupS1M8(QWidget* parent)
    : PushButtonGroupOf(parent, "PushButtonGroupS1M8", QSize(80, 70), QSize(8, 7), tableS1M8())
{
    // 7 + 26 + 7 is 40, half of the 80 above.
    form().surround({11, 14, 10, 7, 26, 7});
    form().centreSingle(QStringLiteral("MUTE"));
    start();
}

// clang-format off
void PushButtonGroupS1M8::on_PushButtonMUTE_clicked(bool checked) { buttonClicked(QStringLiteral("MUTE"), checked); }
// clang-format on
