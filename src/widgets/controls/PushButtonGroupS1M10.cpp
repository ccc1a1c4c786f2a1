/*
 * Supplies the data for a one-button EQ group: a table with the button and its two pictures, and a
 * constructor that lays out the form before start(). Clicks go to the base through
 * buttonClicked(), and reportClick() passes a click's kind on as this class's signal.
 */
#include "widgets/controls/PushButtonGroupS1M10.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

namespace {

PushButtonGroupBody::Table tableS1M10()
{
    PushButtonGroupBody::Table t;
    t.buttons = {QStringLiteral("EQ")};
    t.reporting = {QStringLiteral("EQ")};
    // The position in the list is the mask: 0 (EQ off) shows PBG14_0 and 1 (EQ on) shows PBG14_1.
    t.styleByMask = PushButtonGroupStyle::maskTable(14, {0, 1});
    t.fit = PushButtonGroupBody::FontFit::toHeight(QStringLiteral("EQ"));
    return t;
}

} // namespace

PushButtonGroupS1M10::PushButtonGroupS1M10(QWidget* parent)
    : PushButtonGroupOf(parent, "PushButtonGroupS1M10", QSize(120, 50), QSize(12, 5), tableS1M10())
{
    form().surround({6, 14, 5, 11, 38, 11});
    form().centreSingle(QStringLiteral("EQ"));
    start();
}

void PushButtonGroupS1M10::reportClick(const QString& button, const QString& kind)
{
    emit mouseClickEvent(button, kind);
}

// clang-format off
void PushButtonGroupS1M10::on_PushButtonEQ_clicked(bool checked) { buttonClicked(QStringLiteral("EQ"), checked); }
// clang-format on
