/*
 * Fills the ducking window's map and turns switch and map changes into reports. A toggle runs its
 * slot, which hands a workspace key and a text to the shared handler of the base class;
 * pushStateToDevice then packs the five source buttons of an input into a bit mask and reports
 * values that differ from the records in mLastSwitch and mLastMask. Silent setters block the
 * button's signals, store the state and update the record, so that a device report is not sent
 * back. Loading clears the records first, because a value still counted as reported would be
 * skipped by the push.
 */
#include "models/zt40/ZT40_PrivateWidget2.h"

#include "app/GlobalFont.h"
#include "models/r75/R75_PrivateWidget1_1.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// One source row of the map: the object names of its IN1 and IN2 buttons, the end of its workspace
// keys, the object name of its label and the text shown. The position of a row in mapSpecs is also
// its bit in the mask, so reordering rows changes what a mask means.
struct MapSpec
{
    const char* button1;
    const char* button2;
    const char* keySuffix;
    const char* label;
    const char* text;
};

// Rows of the map, in bit order.
const MapSpec mapSpecs[ZT40_PrivateWidget2::kSourceCount] = {
    {"IN1OTG", "IN2OTG", "OTGIN", "labelOTG", "OTG IN"},
    {"playback1_2IN1", "playback1_2IN2", "Playback1_2", "labelpb12", "Playback 1/2"},
    {"playback3_4IN1", "playback3_4IN2", "Playback3_4", "labelpb34", "Playback 3/4"},
    {"playback5_6IN1", "playback5_6IN2", "Playback5_6", "labelpb56", "Playback 5/6"},
    {"playback7_8IN1", "playback7_8IN2", "Playback7_8", "labelpb78", "Playback 7/8"}};

QString inputName(int input)
{
    return QStringLiteral("IN%1").arg(input + 1);
}

// Joins input and row into the key of one map button: row 2 with input 1 gives "IN2Playback3_4".
// The function is also passed to the base class helpers, so loading, defaults and toggles share
// the same keys.
QString keyOf(int row, int input)
{
    return inputName(input) + QString::fromLatin1(mapSpecs[row].keySuffix);
}

QString switchKey(int input)
{
    return QStringLiteral("DuckingSwitch") + inputName(input);
}

// Toggles use these words, while setDuckingSwitch stores "1" or "0" under the same switch key, so
// code that reads a switch key has to accept both forms.
QString boolText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

const DuckingWindowBase::DialBlockShape zt40Shape{80, 50, 50, 50, Qt::AlignLeft, Qt::AlignRight};

} // namespace

ZT40_PrivateWidget2::ZT40_PrivateWidget2(QWidget* parent, QString name)
    : DuckingWindowBase(parent, name, zt40Shape)
{
    buildForm();
    setTitleBarMode(1);
    setShadowWidth(5);
    setResizable(false);
    setCentralWidget(body());

    // The connections need the buttons that buildForm creates, so they come after it; mapButton
    // would give a null pointer before that.
    connect(mClose, &QPushButton::clicked, this, &QDialog::close);
    connect(mSwitches[0], &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_buttonOFFIN1_toggled);
    connect(mSwitches[1], &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_buttonOFFIN2_toggled);
    connect(mapButton(0, 0), &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_IN1OTG_toggled);
    connect(mapButton(0, 1), &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_IN2OTG_toggled);
    connect(mapButton(1, 0), &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_playback1_2IN1_toggled);
    connect(mapButton(1, 1), &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_playback1_2IN2_toggled);
    connect(mapButton(2, 0), &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_playback3_4IN1_toggled);
    connect(mapButton(2, 1), &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_playback3_4IN2_toggled);
    connect(mapButton(3, 0), &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_playback5_6IN1_toggled);
    connect(mapButton(3, 1), &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_playback5_6IN2_toggled);
    connect(mapButton(4, 0), &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_playback7_8IN1_toggled);
    connect(mapButton(4, 1), &QPushButton::toggled, this, &ZT40_PrivateWidget2::on_playback7_8IN2_toggled);

    styleForm();
    for (QPushButton* button : mSwitches)
        button->setStyleSheet(switchStyle());
    resetSentValues();
}

ZT40_PrivateWidget2::~ZT40_PrivateWidget2() = default;

void ZT40_PrivateWidget2::buildForm()
{
    auto makeCorner = [](QWidget* top) {
        auto* corner = new QWidget(top);
        corner->setObjectName(QStringLiteral("widget_2"));
        return corner;
    };
    // Grid rows: 1 holds the ducking switches, 2 the input labels and 3 to 7 the sources, with
    // rows 0 and 8 left as space. Input 0 goes to column 1 and input 1 to column 2.
    auto fillMap = [this] {
        for (int input = 0; input < 2; ++input) {
            auto* button = new QPushButton(mMapHolder);
            button->setObjectName(QStringLiteral("buttonSwitch") + inputName(input));
            button->setCheckable(true);
            mSwitches[size_t(input)] = button;
            mMapGrid->addWidget(button, 1, input + 1, Qt::AlignCenter);
            mInputLabels[size_t(input)] = new QLabel(inputName(input), mMapHolder);
            mInputLabels[size_t(input)]->setObjectName(QStringLiteral("label") + inputName(input));
            mInputLabels[size_t(input)]->setAlignment(Qt::AlignCenter);
            mMapGrid->addWidget(mInputLabels[size_t(input)], 2, input + 1);
        }
        for (int row = 0; row < kSourceCount; ++row)
            mMap[size_t(row)] = addMapRow(row + 3, mapSpecs[row].button1, mapSpecs[row].button2, mapSpecs[row].label,
                                          QString::fromLatin1(mapSpecs[row].text));
        // Row 1 is given no stretch here, since adjustLayout fixes the size of its switches. The
        // source rows weigh 12 each against 7 for the label row, so all five grow alike.
        mMapGrid->setRowStretch(0, 5);
        mMapGrid->setRowStretch(2, 7);
        for (int row = 3; row <= 7; ++row)
            mMapGrid->setRowStretch(row, 12);
        mMapGrid->setRowStretch(8, 18);
    };
    // fillMap uses mMapHolder and mMapGrid, so it may run only once these exist; that is why it is
    // handed over as a callback instead of being called here.
    buildSharedForm(QSize(725, 440), makeCorner, fillMap);
}

QPushButton* ZT40_PrivateWidget2::mapButton(int row, int input) const
{
    return mMap[size_t(row)].buttons[input];
}

// Forgets what was reported for the dials, both switches and both masks, so that the next push
// compares against nothing known.
void ZT40_PrivateWidget2::resetSentValues()
{
    resetDialRecord();
    for (LastSentInt& last : mLastSwitch)
        last.reset();
    for (LastSentInt& last : mLastMask)
        last.reset();
}

// Runs when the button itself changes. setDuckingSwitch blocks this signal and calls the same
// handler on its own when it has to send.
void ZT40_PrivateWidget2::on_buttonOFFIN1_toggled(bool checked)
{
    in_mWidgetListAll_attributeChanged(QString(), switchKey(0), boolText(checked));
}

void ZT40_PrivateWidget2::on_buttonOFFIN2_toggled(bool checked)
{
    in_mWidgetListAll_attributeChanged(QString(), switchKey(1), boolText(checked));
}

void ZT40_PrivateWidget2::on_IN1OTG_toggled(bool checked)
{
    onMapToggled(0, 0, checked);
}

void ZT40_PrivateWidget2::on_IN2OTG_toggled(bool checked)
{
    onMapToggled(0, 1, checked);
}

void ZT40_PrivateWidget2::on_playback1_2IN1_toggled(bool checked)
{
    onMapToggled(1, 0, checked);
}

void ZT40_PrivateWidget2::on_playback1_2IN2_toggled(bool checked)
{
    onMapToggled(1, 1, checked);
}

void ZT40_PrivateWidget2::on_playback3_4IN1_toggled(bool checked)
{
    onMapToggled(2, 0, checked);
}

void ZT40_PrivateWidget2::on_playback3_4IN2_toggled(bool checked)
{
    onMapToggled(2, 1, checked);
}

void ZT40_PrivateWidget2::on_playback5_6IN1_toggled(bool checked)
{
    onMapToggled(3, 0, checked);
}

void ZT40_PrivateWidget2::on_playback5_6IN2_toggled(bool checked)
{
    onMapToggled(3, 1, checked);
}

void ZT40_PrivateWidget2::on_playback7_8IN1_toggled(bool checked)
{
    onMapToggled(4, 0, checked);
}

void ZT40_PrivateWidget2::on_playback7_8IN2_toggled(bool checked)
{
    onMapToggled(4, 1, checked);
}

// Hands over just the one key that changed. The mask is not built here: the push collects it from
// all five keys of the input.
void ZT40_PrivateWidget2::onMapToggled(int row, int input, bool checked)
{
    in_mWidgetListAll_attributeChanged(QString(), keyOf(row, input), boolText(checked));
}

// Any text other than "IN2" reads the map of IN1.
int ZT40_PrivateWidget2::loadMapMask(const QString& input)
{
    return loadMapTicks(input == QLatin1String("IN2") ? 1 : 0, mMap.size(), keyOf);
}

// Builds the mask from the buttons instead of the stored keys: OTG IN and Playback 3/4 checked
// give 1 | 4 = 5.
int ZT40_PrivateWidget2::shownMask(int input) const
{
    int mask = 0;
    for (int row = 0; row < kSourceCount; ++row) {
        if (mMap[size_t(row)].buttons[input]->isChecked())
            mask |= 1 << row;
    }
    return mask;
}

// Takes the input as 1 or 2, unlike the 0-based helpers around it, and treats anything but 2 as
// IN1. An input works when its switch is on and its map has at least one source. Both are read
// from the records, so these must be up to date before the call: switch 1 with mask 5 gives "1",
// switch 1 with mask 0 gives "0".
void ZT40_PrivateWidget2::announceWorkState(int input)
{
    const int index = input == 2 ? 1 : 0;
    const bool working = mLastSwitch[size_t(index)].value() != 0 && mLastMask[size_t(index)].value() != 0;
    emitReport(inputName(index) + QStringLiteral("WorkState"), working ? QStringLiteral("1") : QStringLiteral("0"));
}

void ZT40_PrivateWidget2::pushStateToDevice()
{
    // A push sends what the workspace holds. While the window has no workspace (a page
    // that owns none is shown) nothing is stored, and what the controls show is sent.
    const bool stored = hasBoundWorkspace();
    pushDials(!stored);
    const int masks[2] = {stored ? loadMapMask(QStringLiteral("IN1")) : shownMask(0),
                          stored ? loadMapMask(QStringLiteral("IN2")) : shownMask(1)};
    bool switchChanged = false;
    for (int input = 0; input < 2; ++input) {
        const bool switchOn = stored ? loadBool(switchKey(input)) : mSwitches[size_t(input)]->isChecked();
        const int on = switchOn ? 1 : 0;
        if (mLastSwitch[size_t(input)].update(on)) {
            emitReport(switchKey(input), QString::number(on));
            switchChanged = true;
        }
    }
    // A change of either switch announces the state of both inputs, while a changed map announces
    // only its own input.
    bool announce[2] = {switchChanged, switchChanged};
    for (int input = 0; input < 2; ++input) {
        if (mLastMask[size_t(input)].update(masks[input])) {
            emitReport(QStringLiteral("Map") + inputName(input), QString::number(masks[input]));
            announce[input] = true;
        }
    }
    // The announcements come last because they read the records, which the two loops above have
    // just updated.
    for (int input = 0; input < 2; ++input) {
        if (announce[input])
            announceWorkState(input + 1);
    }
}

void ZT40_PrivateWidget2::setThreshold(float dB, bool blockSignals)
{
    showDialReport(Threshold, dB, blockSignals, true);
}

void ZT40_PrivateWidget2::setAttack(float ms, bool blockSignals)
{
    showDialReport(Attack, ms, blockSignals, true);
}

void ZT40_PrivateWidget2::setReduction(float dB, bool blockSignals)
{
    showDialReport(Reduction, dB, blockSignals, true);
}

void ZT40_PrivateWidget2::setRelease(float ms, bool blockSignals)
{
    showDialReport(Release, ms, blockSignals, true);
}

void ZT40_PrivateWidget2::setMapButton(int row, int input, bool on, bool notify)
{
    QPushButton* button = mapButton(row, input);
    // setChecked emits toggled only if the state really changes, so a button already in the wanted
    // state stores and reports nothing.
    if (notify) {
        button->setChecked(on);
        return;
    }
    {
        const QSignalBlocker blocker(button);
        button->setChecked(on);
    }
    // A report: the workspace keeps what the button shows, and the input's map as shown
    // counts as reported, so the next push builds on the device's map.
    saveValue(keyOf(row, input), boolText(on));
    mLastMask[size_t(input)].set(shownMask(input));
}

// Applies the mask bit by bit. Going from 0 to 6 silently, the record passes through 0 and 2 and
// ends at 6. With notify, the buttons of bits 1 and 2 each run their slot, so the map is reported
// as 2 and then as 6.
void ZT40_PrivateWidget2::setMap(int input, unsigned mask, bool notify)
{
    for (int row = 0; row < kSourceCount; ++row)
        setMapButton(row, input, (mask >> row) & 1u, notify);
    if (notify)
        announceWorkState(input + 1);
}

void ZT40_PrivateWidget2::setMapIN1(unsigned mask, bool notify)
{
    setMap(0, mask, notify);
}

void ZT40_PrivateWidget2::setMapIN2(unsigned mask, bool notify)
{
    setMap(1, mask, notify);
}

void ZT40_PrivateWidget2::setIN1OTGIN(bool on, bool notify)
{
    setMapButton(0, 0, on, notify);
}

void ZT40_PrivateWidget2::setIN1Playback1_2(bool on, bool notify)
{
    setMapButton(1, 0, on, notify);
}

void ZT40_PrivateWidget2::setIN1Playback3_4(bool on, bool notify)
{
    setMapButton(2, 0, on, notify);
}

void ZT40_PrivateWidget2::setIN1Playback5_6(bool on, bool notify)
{
    setMapButton(3, 0, on, notify);
}

void ZT40_PrivateWidget2::setIN1Playback7_8(bool on, bool notify)
{
    setMapButton(4, 0, on, notify);
}

void ZT40_PrivateWidget2::setIN2OTGIN(bool on, bool notify)
{
    setMapButton(0, 1, on, notify);
}

void ZT40_PrivateWidget2::setIN2Playback1_2(bool on, bool notify)
{
    setMapButton(1, 1, on, notify);
}

void ZT40_PrivateWidget2::setIN2Playback3_4(bool on, bool notify)
{
    setMapButton(2, 1, on, notify);
}

void ZT40_PrivateWidget2::setIN2Playback5_6(bool on, bool notify)
{
    setMapButton(3, 1, on, notify);
}

void ZT40_PrivateWidget2::setIN2Playback7_8(bool on, bool notify)
{
    setMapButton(4, 1, on, notify);
}

// The input is 0 or 1. The button moves silently, so its slot cannot run a second time beside the
// handler call below.
void ZT40_PrivateWidget2::setDuckingSwitch(int input, bool on, bool send, bool reportWorkState)
{
    QPushButton* button = mSwitches[size_t(input)];
    {
        const QSignalBlocker blocker(button);
        button->setChecked(on);
    }
    // This must come before the record is set: the push compares the new state with the old
    // record, and with the record already changed it would find nothing to report.
    if (send)
        in_mWidgetListAll_attributeChanged(QString(), switchKey(input), boolText(on));
    mLastSwitch[size_t(input)].set(on ? 1 : 0);
    saveValue(switchKey(input), on ? QStringLiteral("1") : QStringLiteral("0"));
    if (reportWorkState)
        announceWorkState(input + 1);
}

void ZT40_PrivateWidget2::setDuckingSwitchIN1(bool on, bool send, bool reportWorkState)
{
    setDuckingSwitch(0, on, send, reportWorkState);
}

void ZT40_PrivateWidget2::setDuckingSwitchIN2(bool on, bool send, bool reportWorkState)
{
    setDuckingSwitch(1, on, send, reportWorkState);
}

// Reads everything again after clearing the records. The switches go through their setters with
// send on but without announcing, as the pushes announce the work state when they find a change.
// The last push reports whatever the steps before it have not.
void ZT40_PrivateWidget2::loadFromWorkspace()
{
    resetSentValues();
    // Defaults are written only where the marker is absent, so that values stored earlier are
    // kept.
    if (!hasWorkspaceMarker())
        writeWorkspaceDefaults({switchKey(0), switchKey(1)}, mMap.size(), keyOf);
    tile()->setChannelName(loadText(QStringLiteral("ChannelName")), false);
    setDuckingSwitchIN1(loadBool(switchKey(0)), true, false);
    setDuckingSwitchIN2(loadBool(switchKey(1)), true, false);
    loadDialValues();
    loadMapButtons(mMap.data(), mMap.size(), keyOf);
    pushStateToDevice();
}

void ZT40_PrivateWidget2::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    applyLanguage(attribute, value);
}

// The switches follow the size that layoutForm returns, so it has to run first: 50 gives a switch
// of 40 by 40.
void ZT40_PrivateWidget2::adjustLayout()
{
    const int d = layoutForm(0.06, mMap.data(), mMap.size());
    for (QPushButton* button : mSwitches)
        button->setFixedSize(int(d * 0.8), int(d * 0.8));
}
