/*
 * Supplies the data for a column of four switches that share one picture. The table fixes the
 * button order, and that order decides both the mask bits and the order handed to centreColumn().
 * Each slot only passes its button's name and checked flag to buttonClicked().
 */
#include "widgets/controls/PushButtonGroupS1M11.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

namespace {

PushButtonGroupBody::Table tableS1M11()
{
    PushButtonGroupBody::Table t;
    t.buttons = {QStringLiteral("48V"), QStringLiteral("AUTO"), QStringLiteral("EQ"), QStringLiteral("DUCKING")};
    t.reporting = {QStringLiteral("EQ"), QStringLiteral("DUCKING")};
    // Bits follow the order of t.buttons: 48V is 1, AUTO 2, EQ 4, DUCKING 8. With 48V and EQ on,
    // the mask is 5, whose entry is picture 8, so the frame shows PBG15_8. Reordering the buttons
    // means reordering this list.
    t.styleByMask = PushButtonGroupStyle::maskTable(15, {0, 1, 9, 2, 13, 8, 10, 3, 15, 6, 12, 5, 14, 7, 11, 4});
    t.fit = PushButtonGroupBody::FontFit::toRect(QStringLiteral("DUCKING"));
    return t;
}

} // namespace

PushButtonGroupS1M11::PushButtonGroupS1M11(QWidget* parent)
    : PushButtonGroupOf(parent, "PushButtonGroupS1M11", QSize(120, 200), QSize(6, 10), tableS1M11())
{
    form().surround({13, 74, 13, 11, 38, 11});
    form().centreColumn(buttons(), 14, 6, 1, QSize(17, 17));
    start();
}

void PushButtonGroupS1M11::reportClick(const QString& button, const QString& kind)
{
    emit mouseClickEvent(button, kind);
}

// clang-format off
void PushButtonGroupS1M11::on_PushButton48V_clicked(bool checked) { buttonClicked(QStringLiteral("48V"), checked); }
void PushButtonGroupS1M11::on_PushButtonAUTO_clicked(bool checked) { buttonClicked(QStringLiteral("AUTO"), checked); }
void PushButtonGroupS1M11::on_PushButtonEQ_clicked(bool checked) { buttonClicked(QStringLiteral("EQ"), checked); }
void PushButtonGroupS1M11::on_PushButtonDUCKING_clicked(bool checked) { buttonClicked(QStringLiteral("DUCKING"), checked); }
// clang-format on
