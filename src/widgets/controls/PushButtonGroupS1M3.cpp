/*
 * Supplies the data for three switches that share one picture, with one picture for each of the
 * eight combinations. The slots pass clicks to the base by name.
 */
#include "widgets/controls/PushButtonGroupS1M3.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

namespace {

PushButtonGroupBody::Table tableS1M3()
{
    PushButtonGroupBody::Table t;
    t.buttons = {QStringLiteral("ANTI"), QStringLiteral("SOLO"), QStringLiteral("MUTE")};
    // ANTI is bit 0, SOLO bit 1 and MUTE bit 2. ANTI with SOLO gives mask 3 and picture 4, while
    // MUTE alone gives mask 4 and picture 3.
    t.styleByMask = PushButtonGroupStyle::maskTable(9, {0, 1, 2, 4, 3, 6, 7, 5});
    t.fit = PushButtonGroupBody::FontFit::toHeight(QStringLiteral("MUTE"), QStringLiteral("ANTI"));
    return t;
}

} // namespace

PushButtonGroupS1M3::PushButtonGroupS1M3(QWidget* parent)
    : PushButtonGroupOf(parent, "PushButtonGroupS1M3", QSize(120, 140), QSize(6, 7), tableS1M3())
{
    // The middle 54 equals three times 14 plus two times 6, the numbers passed to centreColumn().
    form().surround({8, 54, 8, 11, 38, 11});
    form().centreColumn(buttons(), 14, 6);
    start();
}

// clang-format off
void PushButtonGroupS1M3::on_PushButtonANTI_clicked(bool checked) { buttonClicked(QStringLiteral("ANTI"), checked); }
void PushButtonGroupS1M3::on_PushButtonSOLO_clicked(bool checked) { buttonClicked(QStringLiteral("SOLO"), checked); }
void PushButtonGroupS1M3::on_PushButtonMUTE_clicked(bool checked) { buttonClicked(QStringLiteral("MUTE"), checked); }
// clang-format on
