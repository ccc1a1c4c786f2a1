/*
 * Turns the ducking switch and a grid of eight sources by two inputs into workspace keys and
 * device reports. A click on the switch or a map button ends in the base's attribute handler under
 * a key, and the key for a map button comes from its row in mapSpecs. In the other direction,
 * pushStateToDevice reads the stored values, compares them with the last recorded ones and reports
 * the differences. The work state of an input is derived from those records, so they must be
 * updated before it is reported.
 */
#include "models/r75/R75_PrivateWidget1.h"

#include "app/GlobalFont.h"
#include "models/r75/R75_PrivateWidget1_1.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// One source of the map: the names of its two buttons, the tail of its workspace keys, and its
// label's name and texts. The row index is also the bit number in the mask, so reordering the rows
// changes what the masks mean.
struct MapSpec
{
    const char* button1;
    const char* button2;
    const char* keySuffix;
    const char* label;
    const char* english;
    const char* chinese;
};

// Rows of the map, in bit order.
const MapSpec mapSpecs[8] = {
    {"IN1AUX", "IN2AUX", "AUX", "labelAUX", "AUX", "AUX"},
    {"IN1BT", "IN2BT", "BT", "labelBT", "BT", "蓝牙"},
    {"IN1OTG", "IN2OTG", "OTGIN", "labelOTG", "OTG", "OTG"},
    {"playback1_2IN1", "playback1_2IN2", "Playback1_2", "labelpb12", "Playback 1/2", "Playback 1/2"},
    {"playback3_4IN1", "playback3_4IN2", "Playback3_4", "labelpb34", "Playback 3/4", "Playback 3/4"},
    {"playback5_6IN1", "playback5_6IN2", "Playback5_6", "labelpb56", "Playback 5/6", "Playback 5/6"},
    {"playback7_8IN1", "playback7_8IN2", "Playback7_8", "labelpb78", "Playback 7/8", "Playback 7/8"},
    {"playback9_10IN1", "playback9_10IN2", "Playback9_10", "labelpb910", "Playback 9/10", "Playback 9/10"}};

// Input is 0 or 1 here but 1 or 2 in the key: row 3, input 1 gives "IN2Playback1_2". The suffix
// can differ from the button name, as in "IN1OTGIN" for the button IN1OTG.
QString keyOf(int row, int input)
{
    return QStringLiteral("IN%1").arg(input + 1) + QString::fromLatin1(mapSpecs[row].keySuffix);
}

const DuckingWindowBase::DialBlockShape r75Shape{90, 35, 50, 50, Qt::AlignHCenter, Qt::AlignHCenter};

} // namespace

R75_PrivateWidget1::R75_PrivateWidget1(QWidget* parent, QString name)
    : DuckingWindowBase(parent, name, r75Shape)
{
    // Must come before the connections below, which need the switch and the map buttons to exist.
    buildForm();
    setWindowFlags(windowFlags() | Qt::WindowType(0xF));
    setTitleBarMode(1);
    setShadowWidth(5);
    setAspectRatioLocked(true);
    setResizable(false);
    setCentralWidget(body());

    connect(mClose, &QPushButton::clicked, this, &QDialog::close);
    connect(tile(), &R75_PrivateWidget1_1::attributeChanged, this,
            &R75_PrivateWidget1::in_mWidgetListAll_attributeChanged);
    connect(mSwitch, &QPushButton::toggled, this, &R75_PrivateWidget1::on_buttonOFF_toggled);
    connect(mapButton(0, 0), &QPushButton::toggled, this, &R75_PrivateWidget1::on_IN1AUX_toggled);
    connect(mapButton(0, 1), &QPushButton::toggled, this, &R75_PrivateWidget1::on_IN2AUX_toggled);
    connect(mapButton(1, 0), &QPushButton::toggled, this, &R75_PrivateWidget1::on_IN1BT_toggled);
    connect(mapButton(1, 1), &QPushButton::toggled, this, &R75_PrivateWidget1::on_IN2BT_toggled);
    connect(mapButton(2, 0), &QPushButton::toggled, this, &R75_PrivateWidget1::on_IN1OTG_toggled);
    connect(mapButton(2, 1), &QPushButton::toggled, this, &R75_PrivateWidget1::on_IN2OTG_toggled);
    connect(mapButton(3, 0), &QPushButton::toggled, this, &R75_PrivateWidget1::on_playback1_2IN1_toggled);
    connect(mapButton(3, 1), &QPushButton::toggled, this, &R75_PrivateWidget1::on_playback1_2IN2_toggled);
    connect(mapButton(4, 0), &QPushButton::toggled, this, &R75_PrivateWidget1::on_playback3_4IN1_toggled);
    connect(mapButton(4, 1), &QPushButton::toggled, this, &R75_PrivateWidget1::on_playback3_4IN2_toggled);
    connect(mapButton(5, 0), &QPushButton::toggled, this, &R75_PrivateWidget1::on_playback5_6IN1_toggled);
    connect(mapButton(5, 1), &QPushButton::toggled, this, &R75_PrivateWidget1::on_playback5_6IN2_toggled);
    connect(mapButton(6, 0), &QPushButton::toggled, this, &R75_PrivateWidget1::on_playback7_8IN1_toggled);
    connect(mapButton(6, 1), &QPushButton::toggled, this, &R75_PrivateWidget1::on_playback7_8IN2_toggled);
    connect(mapButton(7, 0), &QPushButton::toggled, this, &R75_PrivateWidget1::on_playback9_10IN1_toggled);
    connect(mapButton(7, 1), &QPushButton::toggled, this, &R75_PrivateWidget1::on_playback9_10IN2_toggled);

    styleForm();
    mSwitch->setStyleSheet(switchStyle());
}

R75_PrivateWidget1::~R75_PrivateWidget1() = default;

void R75_PrivateWidget1::buildForm()
{
    // First captions, shown until a language change replaces them with the texts of mapSpecs; "OTG
    // IN" then becomes "OTG".
    const char* formTexts[8] = {"AUX", "BT", "OTG IN", "Playback 1/2", "Playback 3/4", "Playback 5/6", "Playback 7/8",
                                "Playback 9/10"};
    auto makeSwitch = [this](QWidget* top) {
        mSwitch = new QPushButton(top);
        mSwitch->setObjectName(QStringLiteral("buttonSwitch"));
        mSwitch->setCheckable(true);
        return mSwitch;
    };
    // Passed as a callback because it needs the map holder and grid. It captures formTexts by
    // reference, so it may run only while buildForm is still active.
    auto fillMap = [this, &formTexts] {
        for (int input = 0; input < 2; ++input) {
            mInputLabels[size_t(input)] = new QLabel(QStringLiteral("IN%1").arg(input + 1), mMapHolder);
            mInputLabels[size_t(input)]->setObjectName(QStringLiteral("labelIN%1").arg(input + 1));
            mInputLabels[size_t(input)]->setAlignment(Qt::AlignCenter);
            mMapGrid->addWidget(mInputLabels[size_t(input)], 1, input + 1);
        }
        // The map rows start at grid row 2, below the IN1 and IN2 headings in grid row 1.
        for (int row = 0; row < 8; ++row)
            mMap[size_t(row)] = addMapRow(row + 2, mapSpecs[row].button1, mapSpecs[row].button2, mapSpecs[row].label,
                                          QString::fromLatin1(formTexts[row]));
        // Grid rows 0 and 10 get no widget here and act as space above and below. The stretches
        // add up to 158, of which each source row takes 12.
        mMapGrid->setRowStretch(0, 18);
        mMapGrid->setRowStretch(1, 14);
        for (int row = 2; row <= 9; ++row)
            mMapGrid->setRowStretch(row, 12);
        mMapGrid->setRowStretch(10, 30);
    };
    buildSharedForm(QSize(755, 605), makeSwitch, fillMap);
}

QPushButton* R75_PrivateWidget1::mapButton(int row, int input) const
{
    // The row must be 0 to 7 and the input 0 or 1; neither is checked.
    return mMap[size_t(row)].buttons[input];
}

void R75_PrivateWidget1::on_buttonOFF_toggled(bool checked)
{
    // Reached by user clicks, but not by setDuckingSwitch, which blocks the button's signals.
    in_mWidgetListAll_attributeChanged(QString(), QStringLiteral("DuckingSwitch"), checked ? QStringLiteral("true") : QStringLiteral("false"));
}

void R75_PrivateWidget1::on_IN1AUX_toggled(bool checked)
{
    onMapToggled(0, 0, checked);
}

void R75_PrivateWidget1::on_IN2AUX_toggled(bool checked)
{
    onMapToggled(0, 1, checked);
}

void R75_PrivateWidget1::on_IN1BT_toggled(bool checked)
{
    onMapToggled(1, 0, checked);
}

void R75_PrivateWidget1::on_IN2BT_toggled(bool checked)
{
    onMapToggled(1, 1, checked);
}

void R75_PrivateWidget1::on_IN1OTG_toggled(bool checked)
{
    onMapToggled(2, 0, checked);
}

void R75_PrivateWidget1::on_IN2OTG_toggled(bool checked)
{
    onMapToggled(2, 1, checked);
}

void R75_PrivateWidget1::on_playback1_2IN1_toggled(bool checked)
{
    onMapToggled(3, 0, checked);
}

void R75_PrivateWidget1::on_playback1_2IN2_toggled(bool checked)
{
    onMapToggled(3, 1, checked);
}

void R75_PrivateWidget1::on_playback3_4IN1_toggled(bool checked)
{
    onMapToggled(4, 0, checked);
}

void R75_PrivateWidget1::on_playback3_4IN2_toggled(bool checked)
{
    onMapToggled(4, 1, checked);
}

void R75_PrivateWidget1::on_playback5_6IN1_toggled(bool checked)
{
    onMapToggled(5, 0, checked);
}

void R75_PrivateWidget1::on_playback5_6IN2_toggled(bool checked)
{
    onMapToggled(5, 1, checked);
}

void R75_PrivateWidget1::on_playback7_8IN1_toggled(bool checked)
{
    onMapToggled(6, 0, checked);
}

void R75_PrivateWidget1::on_playback7_8IN2_toggled(bool checked)
{
    onMapToggled(6, 1, checked);
}

void R75_PrivateWidget1::on_playback9_10IN1_toggled(bool checked)
{
    onMapToggled(7, 0, checked);
}

void R75_PrivateWidget1::on_playback9_10IN2_toggled(bool checked)
{
    onMapToggled(7, 1, checked);
}

void R75_PrivateWidget1::onMapToggled(int row, int input, bool checked)
{
    in_mWidgetListAll_attributeChanged(QString(), keyOf(row, input),
                                       checked ? QStringLiteral("true") : QStringLiteral("false"));
}

int R75_PrivateWidget1::loadMapMask(const QString& input)
{
    // Any text other than "IN2" selects IN1. Ticks on AUX and Playback 1/2 set bits 0 and 3,
    // giving 1 + 8 = 9.
    return loadMapTicks(input == QLatin1String("IN2") ? 1 : 0, mMap.size(), keyOf);
}

QString R75_PrivateWidget1::workState(int input) const
{
    // Works on the recorded values, not on the workspace. A recorded switch of 1 with mask 9 gives
    // "1"; with mask 0, or with the switch at 0, the result is "0".
    const bool working = mLastSwitch.value() == 1 && mLastMask[input].value() != 0;
    return working ? QStringLiteral("1") : QStringLiteral("0");
}

void R75_PrivateWidget1::pushStateToDevice()
{
    pushDials();
    const int masks[2] = {loadMapMask(QStringLiteral("IN1")), loadMapMask(QStringLiteral("IN2"))};
    const int on = loadBool(QStringLiteral("DuckingSwitch")) ? 1 : 0;
    // Recorded before the work states are built, because workState reads this record.
    const bool switchChanged = mLastSwitch.update(on);
    if (switchChanged)
        emitReport(QStringLiteral("DuckingSwitch"), QString::number(on));
    bool maskChanged[2] = {false, false};
    for (int input = 0; input < 2; ++input) {
        maskChanged[input] = mLastMask[input].update(masks[input]);
        if (maskChanged[input])
            emitReport(QStringLiteral("MapIN%1").arg(input + 1), QString::number(masks[input]));
    }
    // A second loop puts both map reports ahead of the work states. A changed switch touches both
    // inputs, while a changed tick touches its own input: a new IN2 tick alone sends MapIN2 and
    // IN2WorkState.
    for (int input = 0; input < 2; ++input) {
        if (switchChanged || maskChanged[input])
            emitReport(QStringLiteral("IN%1WorkState").arg(input + 1), workState(input));
    }
}

void R75_PrivateWidget1::setDuckingSwitch(bool on, bool send, bool reportWorkState)
{
    // Without the blocker, setChecked would run on_buttonOFF_toggled and pass the change on even
    // when send is false.
    const QSignalBlocker blocker(mSwitch);
    mSwitch->setChecked(on);
    const QString text = on ? QStringLiteral("true") : QStringLiteral("false");
    if (send)
        in_mWidgetListAll_attributeChanged(QString(), QStringLiteral("DuckingSwitch"), text);
    // Counts the state as already reported, so the next push does not repeat it, and gives
    // workState the new switch value below.
    mLastSwitch.set(on ? 1 : 0);
    saveValue(QStringLiteral("DuckingSwitch"), text);
    saveValue(QStringLiteral("DuckingSwitch"), on ? QStringLiteral("1") : QStringLiteral("0"));
    // These use the masks as last recorded; ticks stored since then count from the next push.
    if (reportWorkState) {
        emitReport(QStringLiteral("IN1WorkState"), workState(0));
        emitReport(QStringLiteral("IN2WorkState"), workState(1));
    }
}

void R75_PrivateWidget1::setExtraPlaybackRowsVisible(bool visible)
{
    // Rows 4 to 7 are Playback 3/4 to 9/10. Only visibility changes, and loadMapMask still reads
    // all eight rows.
    for (int row = 4; row < 8; ++row) {
        MapRow& map = mMap[size_t(row)];
        map.buttons[0]->setVisible(visible);
        map.buttons[1]->setVisible(visible);
        map.label->setVisible(visible);
    }
}

void R75_PrivateWidget1::loadFromWorkspace()
{
    // The records are cleared first, so that values equal to those of an earlier load are reported
    // again.
    resetDialRecord();
    mLastSwitch.reset();
    mLastMask[0].reset();
    mLastMask[1].reset();
    // Defaults have to be in place before the reads below.
    if (!hasWorkspaceMarker())
        writeWorkspaceDefaults({QStringLiteral("DuckingSwitch")}, mMap.size(), keyOf);
    tile()->setChannelName(loadText(QStringLiteral("ChannelName")), false);
    // Sent here because this call also records the switch, so the closing push no longer sees it
    // as changed. The work states wait for that push, since the masks have just been reset.
    setDuckingSwitch(loadBool(QStringLiteral("DuckingSwitch")), true, false);
    loadDialValues();
    loadMapButtons(mMap.data(), mMap.size(), keyOf);
    // Comes last: it records the loaded masks and reports them with the work states that depend on
    // them.
    pushStateToDevice();
}

void R75_PrivateWidget1::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (!applyLanguage(attribute, value))
        return;
    const bool chinese = value == QLatin1String("Chinese");
    // These headings are the same in both languages; they replace the unspaced "IN1" and "IN2" set
    // when the form was built.
    mInputLabels[0]->setText(QStringLiteral("IN 1"));
    mInputLabels[1]->setText(QStringLiteral("IN 2"));
    for (int row = 0; row < 8; ++row)
        mMap[size_t(row)].label->setText(QString::fromUtf8(chinese ? mapSpecs[row].chinese : mapSpecs[row].english));
}

void R75_PrivateWidget1::adjustLayout()
{
    layoutForm(0.025, mMap.data(), mMap.size());
}
