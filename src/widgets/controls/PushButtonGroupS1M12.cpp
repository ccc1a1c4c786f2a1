/*
 * Supplies the data for a column of three switches that share one picture. The button order in the
 * table sets each switch's mask bit as well as its place in the list given to centreColumn(), and
 * the slots pass clicks to the base by name.
 */
#include "widgets/controls/PushButtonGroupS1M12.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

namespace {

PushButtonGroupBody::Table tableS1M12()
{
    PushButtonGroupBody::Table t;
    t.buttons = {QStringLiteral("48V"), QStringLiteral("AUTO"), QStringLiteral("EQ")};
    t.reporting = {QStringLiteral("EQ")};
    // 48V is bit 0, AUTO bit 1 and EQ bit 2. With 48V and EQ on, the mask is 5 and the entry there
    // is 4, so PBG16_4 is shown.
    t.styleByMask = PushButtonGroupStyle::maskTable(16, {0, 1, 5, 2, 7, 4, 6, 3});
    // DUCKING is no button of this group; the name only goes into the font fit.
    t.fit = PushButtonGroupBody::FontFit::toRect(QStringLiteral("AUTO"), QStringLiteral("DUCKING"));
    return t;
}

} // namespace

PushButtonGroupS1M12::PushButtonGroupS1M12(QWidget* parent)
    : PushButtonGroupOf(parent, "PushButtonGroupS1M12", QSize(120, 160), QSize(6, 8), tableS1M12())
{
    form().surround({13, 54, 13, 11, 38, 11});
    form().centreColumn(buttons(), 14, 6, 1, QSize(38, 18));
    start();
}

void PushButtonGroupS1M12::reportClick(const QString& button, const QString& kind)
{
    emit mouseClickEvent(button, kind);
}

// clang-format off
void PushButtonGroupS1M12::on_PushButton48V_clicked(bool checked) { buttonClicked(QStringLiteral("48V"), checked); }
void PushButtonGroupS1M12::on_PushButtonAUTO_clicked(bool checked) { buttonClicked(QStringLiteral("AUTO"), checked); }
void PushButtonGroupS1M12::on_PushButtonEQ_clicked(bool checked) { buttonClicked(QStringLiteral("EQ"), checked); }
// clang-format on
