/*
 * Supplies the data for two switches that share one picture, chosen by the combination of both
 * states. The slots pass clicks to the base by name.
 */
#include "widgets/controls/PushButtonGroupS1M2.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

namespace {

PushButtonGroupBody::Table tableS1M2()
{
    PushButtonGroupBody::Table t;
    t.buttons = {QStringLiteral("SOLO"), QStringLiteral("MUTE")};
    // SOLO is bit 0 and MUTE bit 1: SOLO alone shows picture 2, MUTE alone picture 3 and both
    // together picture 1.
    t.styleByMask = PushButtonGroupStyle::maskTable(4, {0, 2, 3, 1});
    t.fit = PushButtonGroupBody::FontFit::toHeight(QStringLiteral("MUTE"));
    return t;
}

} // namespace

PushButtonGroupS1M2::PushButtonGroupS1M2(QWidget* parent)
    : PushButtonGroupOf(parent, "PushButtonGroupS1M2", QSize(120, 100), QSize(6, 5), tableS1M2())
{
    // The middle 34 equals 14 + 6 + 14, the 14 and 6 being those passed to centreColumn().
    form().surround({8, 34, 8, 11, 38, 11});
    form().centreColumn(buttons(), 14, 6);
    start();
}

// clang-format off
void PushButtonGroupS1M2::on_PushButtonSOLO_clicked(bool checked) { buttonClicked(QStringLiteral("SOLO"), checked); }
void PushButtonGroupS1M2::on_PushButtonMUTE_clicked(bool checked) { buttonClicked(QStringLiteral("MUTE"), checked); }
// clang-format on
