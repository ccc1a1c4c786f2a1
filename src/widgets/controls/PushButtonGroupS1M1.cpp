/*
 * Sets up a three-switch mask group: the table goes to the base class, the form is laid out, and
 * start then connects the slots below, so it must come last.
 */
#include "widgets/controls/PushButtonGroupS1M1.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

namespace {

PushButtonGroupBody::Table tableS1M1()
{
    PushButtonGroupBody::Table t;
    t.buttons = {QStringLiteral("48V"), QStringLiteral("AUTO"), QStringLiteral("DUCKING")};
    t.reporting = {QStringLiteral("DUCKING")};
    t.styleByMask = PushButtonGroupStyle::maskTable(7, {0, 1, 2, 4, 3, 7, 5, 6});
    t.fit = PushButtonGroupBody::FontFit::toRect(QStringLiteral("DUCKING"));
    return t;
}

} // namespace

PushButtonGroupS1M1::PushButtonGroupS1M1(QWidget* parent)
    : PushButtonGroupOf(parent, "PushButtonGroupS1M1", QSize(120, 140), QSize(6, 7), tableS1M1())
{
    // At 120 by 140 the centre cell is 76 by 108 pixels, since 38 of 60 and 54 of 70 stretch parts
    // fall to it; three buttons of 28 and two gaps of 12 fill its height.
    form().surround({8, 54, 8, 11, 38, 11});
    form().centreColumn(buttons(), 14, 6);
    start();
}

void PushButtonGroupS1M1::reportClick(const QString& button, const QString& kind)
{
    emit mouseClickEvent(button, kind);
}

// clang-format off
void PushButtonGroupS1M1::on_PushButton48V_clicked(bool checked) { buttonClicked(QStringLiteral("48V"), checked); }
// The slot name must keep matching the button's object name, or its click is no longer connected.
void PushButtonGroupS1M1::on_PushButtonAUTO_clicked(bool checked) { buttonClicked(QStringLiteral("AUTO"), checked); }
void PushButtonGroupS1M1::on_PushButtonDUCKING_clicked(bool checked) { buttonClicked(QStringLiteral("DUCKING"), checked); }
// clang-format on
