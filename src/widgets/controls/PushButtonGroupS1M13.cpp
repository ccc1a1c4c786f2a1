/*
 * Supplies the data for seven switches that each have their own pair of faces instead of sharing
 * one picture. The table gives the picture set and the first number of the off and on runs, so a
 * button's position in the list selects its faces. The slots hand clicks to the base by name, and
 * reportClick() turns a reported click into this class's signal.
 */
#include "widgets/controls/PushButtonGroupS1M13.h"

#include "widgets/controls/PushButtonGroupForm.h"
#include "widgets/controls/PushButtonGroupStyle.h"

namespace {

PushButtonGroupBody::Table tableS1M13()
{
    PushButtonGroupBody::Table t;
    // The order must match the order of the pictures, as a face is found by adding the button's
    // index to the first number. A button inserted in the middle would shift the faces of those
    // after it.
    t.buttons = {QStringLiteral("INST"), QStringLiteral("48V"), QStringLiteral("NC"),     QStringLiteral("EQ"),
                 QStringLiteral("COMP"), QStringLiteral("EXP"), QStringLiteral("DUCKING")};
    t.reporting = {QStringLiteral("NC"), QStringLiteral("EQ"), QStringLiteral("COMP"), QStringLiteral("EXP"),
                   QStringLiteral("DUCKING")};
    t.faceSet = 17;
    t.firstOff = 0;
    // EQ has index 3, so it shows PBG17_3 when off and PBG17_14 when on. The runs cover 0 to 6 and
    // 11 to 17; PushButtonGroupS1M15 uses the numbers between and after them.
    t.firstOn = 11;
    return t;
}

} // namespace

PushButtonGroupS1M13::PushButtonGroupS1M13(QWidget* parent)
    : PushButtonGroupOf(parent, "PushButtonGroupS1M13", QSize(80, 200), QSize(-1, -1), tableS1M13())
{
    form().surround({0, 100, 0, 0, 100, 0});
    form().centreColumn(buttons(), 14, 3);
    start();
}

void PushButtonGroupS1M13::reportClick(const QString& button, const QString& kind)
{
    emit mouseClickEvent(button, kind);
}

// clang-format off
void PushButtonGroupS1M13::on_PushButtonINST_clicked(bool checked) { buttonClicked(QStringLiteral("INST"), checked); }
void PushButtonGroupS1M13::on_PushButton48V_clicked(bool checked) { buttonClicked(QStringLiteral("48V"), checked); }
void PushButtonGroupS1M13::on_PushButtonNC_clicked(bool checked) { buttonClicked(QStringLiteral("NC"), checked); }
void PushButtonGroupS1M13::on_PushButtonEQ_clicked(bool checked) { buttonClicked(QStringLiteral("EQ"), checked); }
void PushButtonGroupS1M13::on_PushButtonCOMP_clicked(bool checked) { buttonClicked(QStringLiteral("COMP"), checked); }
void PushButtonGroupS1M13::on_PushButtonEXP_clicked(bool checked) { buttonClicked(QStringLiteral("EXP"), checked); }
void PushButtonGroupS1M13::on_PushButtonDUCKING_clicked(bool checked) { buttonClicked(QStringLiteral("DUCKING"), checked); }
// clang-format on
