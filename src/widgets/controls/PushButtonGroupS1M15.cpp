/*
 * Supplies the data for four switches with separate off and on faces, placed by centreTwoByTwo().
 * The list order selects the faces, and the slots pass each click to the base by name.
 */
#include "widgets/controls/PushButtonGroupS1M15.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

namespace {

PushButtonGroupBody::Table tableS1M15()
{
    PushButtonGroupBody::Table t;
    t.buttons = {QStringLiteral("ANTI"), QStringLiteral("AUTO"), QStringLiteral("SOLO"), QStringLiteral("MUTE")};
    t.faceSet = 17;
    // Shares picture set 17 with PushButtonGroupS1M13 but starts further on. MUTE has index 3, so
    // its faces are PBG17_10 and PBG17_21; the whole group uses 7 to 10 and 18 to 21.
    t.firstOff = 7;
    t.firstOn = 18;
    return t;
}

} // namespace

PushButtonGroupS1M15::PushButtonGroupS1M15(QWidget* parent)
    : PushButtonGroupOf(parent, "PushButtonGroupS1M15", QSize(100, 88), QSize(-1, -1), tableS1M15())
{
    form().centreTwoByTwo(buttons(), 8, 34, 8);
    start();
}

// clang-format off
void PushButtonGroupS1M15::on_PushButtonANTI_clicked(bool checked) { buttonClicked(QStringLiteral("ANTI"), checked); }
void PushButtonGroupS1M15::on_PushButtonAUTO_clicked(bool checked) { buttonClicked(QStringLiteral("AUTO"), checked); }
void PushButtonGroupS1M15::on_PushButtonSOLO_clicked(bool checked) { buttonClicked(QStringLiteral("SOLO"), checked); }
void PushButtonGroupS1M15::on_PushButtonMUTE_clicked(bool checked) { buttonClicked(QStringLiteral("MUTE"), checked); }
// clang-format on
