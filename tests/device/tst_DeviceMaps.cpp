/*
 * Drives the slots of two device models with text values and compares the reports they queue, byte
 * for byte. frames() runs one table row: it builds a fresh device, calls the named slot through
 * the meta-object and reads the sender's pending queue. models() checks the constants of a model,
 * the public slots it declares and their order, and that reports from several calls wait in call
 * order. Both rely on the same helpers to create the device, to call a slot by name and to turn
 * readable hexadecimal text into bytes.
 */
#include "support/TestMain.h"

#include "device/DeviceR75.h"
#include "device/DeviceZT40.h"

#include <QByteArrayList>
#include <QMetaMethod>

#include <memory>

// Golden frames of the R75 and ZT40 address maps: every row of every table, every conversion kind, the
// two-frame, inverted, name-table and dropped cases. The expected output reports are literal bytes.
// No thread runs: the slots only queue their reports, and the queue is read back.
class TstDeviceMaps : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with frames() by name and calls frames() once for each row added here.
    void frames_data();
    void frames();
    // Constants, slot list and queue order of each model.
    void models_data();
    void models();
};

namespace {

// Plain ints fit the int column called model without registering a metatype; makeDevice() turns
// them into classes.
constexpr int R75 = 0;
constexpr int ZT40 = 1;

// Returns a new device on each call, so reports queued by one row cannot show up in the next. Any
// value other than ZT40 yields the R75.
std::unique_ptr<DeviceType1> makeDevice(int model)
{
    if (model == ZT40) {
        return std::make_unique<DeviceZT40>();
    }
    return std::make_unique<DeviceR75>();
}

// Turns the readable table text into raw bytes. QByteArray::fromHex skips the spaces, so "00 22
// 33" becomes three bytes. It skips other characters that are not hexadecimal digits as well, so a
// typing error shortens the report instead of failing here; frames() checks the length for that
// reason.
QByteArrayList reports(const QByteArrayList& hexReports)
{
    QByteArrayList list;
    for (const QByteArray& hex : hexReports) {
        list.append(QByteArray::fromHex(hex));
    }
    return list;
}

// Calls a slot by name. The direct connection runs it to its end in this thread before the
// function returns, so the queue can be read at once. The result is false when no slot has this
// name with three QString parameters, which keeps a misspelt slot name from passing as an input
// that queues nothing.
bool invoke(DeviceType1* device, const char* slot, const QString& objectName, const QString& attribute,
            const QString& value)
{
    return QMetaObject::invokeMethod(device, slot, Qt::DirectConnection, Q_ARG(QString, objectName),
                                     Q_ARG(QString, attribute), Q_ARG(QString, value));
}

} // namespace

// Adds one row per case; the row name spells out model, slot, object, attribute and value. In the
// expected reports the ninth to twelfth byte hold the value as 32 bits, most significant byte
// first. The two bytes before it change with the control and are called the address in the
// comments below. The remaining bytes are the same in every report. Where a device has a left and
// a right side, one call can expect two reports, and their order matters.
void TstDeviceMaps::frames_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    // An empty list is a full expectation of its own: the call must succeed and leave the queue
    // empty.
    QTest::addColumn<QByteArrayList>("expected");

    // The plainest case: the text 1 becomes the value 00 00 00 01 at address 11 01. Both models
    // share this address.
    QTest::newRow("R75 fieldSystem MainWindow Auth=1")
        << R75 << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("Auth")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 01 00 00 00 01 00 00 66 77"};
    // Address 11 24 on this model but 11 0B on the ZT40, and NeedSync below is 11 26 here against
    // 11 09 there. Equal names do not imply equal addresses, so a change to one model's map must
    // not be copied to the other.
    QTest::newRow("R75 fieldSystem MainWindow HeartBeat=1")
        << R75 << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("HeartBeat")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 24 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldSystem MainWindow NeedSync=1")
        << R75 << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("NeedSync")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 26 00 00 00 01 00 00 66 77"};
    // An attribute with the prefix Save_ queues nothing, although Auth without the prefix does.
    // Rows further down repeat this for other slots, because each slot has to ignore the prefix.
    QTest::newRow("R75 fieldSystem MainWindow Save_Auth=1")
        << R75 << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("Save_Auth")
        << QString("1") << QByteArrayList{};
    // Object names must match in full. A lookup by prefix would accept MainWindowX as MainWindow
    // and queue a report here.
    QTest::newRow("R75 fieldSystem MainWindowX Auth=1")
        << R75 << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindowX") << QString("Auth")
        << QString("1") << QByteArrayList{};
    // Attribute names are case-sensitive: auth is not Auth.
    QTest::newRow("R75 fieldSystem MainWindow auth=1")
        << R75 << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("auth")
        << QString("1") << QByteArrayList{};
    // The number is passed on as it is, not reduced to on or off: 3 arrives as 00 00 00 03.
    QTest::newRow("R75 fieldHead WorkspaceDownload Clicked=3")
        << R75 << QByteArray("in_fieldHead_attributeChanged") << QString("WorkspaceDownload") << QString("Clicked")
        << QString("3") << QByteArrayList{"00 22 33 20 01 01 11 05 00 00 00 03 00 00 66 77"};
    // Text that is no number reads as 0 and is still queued. This differs from name tables such as
    // MIC, where an unknown text queues nothing.
    QTest::newRow("R75 fieldHead WorkspaceDownload Clicked=x")
        << R75 << QByteArray("in_fieldHead_attributeChanged") << QString("WorkspaceDownload") << QString("Clicked")
        << QString("x") << QByteArrayList{"00 22 33 20 01 01 11 05 00 00 00 00 00 00 66 77"};
    // On this model the attribute belongs to in_Others_attributeChanged, where the same object,
    // attribute and value queue a report at 11 04. The ZT40 takes it in this slot instead. The row
    // pins down which slot owns it.
    QTest::newRow("R75 fieldHead SettingsDevice Brightness=Dim")
        << R75 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Dim") << QByteArrayList{};
    // The value is looked up by name and the position is sent: Mic1 gives 1, Mic35 gives 2 and
    // MicHP gives 3 in this row and the next two.
    QTest::newRow("R75 fieldInput Input_IN1 MIC=Mic1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MIC")
        << QString("Mic1") << QByteArrayList{"00 22 33 20 01 01 21 02 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldInput Input_IN1 MIC=Mic35")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MIC")
        << QString("Mic35") << QByteArrayList{"00 22 33 20 01 01 21 02 00 00 00 02 00 00 66 77"};
    QTest::newRow("R75 fieldInput Input_IN1 MIC=MicHP")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MIC")
        << QString("MicHP") << QByteArrayList{"00 22 33 20 01 01 21 02 00 00 00 03 00 00 66 77"};
    // XLR is a name the ZT40 knows for its second input, but this model does not. With no number
    // to send, the change is ignored instead of being sent as 0.
    QTest::newRow("R75 fieldInput Input_IN1 MIC=XLR")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MIC")
        << QString("XLR") << QByteArrayList{};
    QTest::newRow("R75 fieldInput Input_IN1 48V=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("48V") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 21 03 00 00 00 01 00 00 66 77"};
    // A decimal number in, its binary form out: 12 is 0C.
    QTest::newRow("R75 fieldInput Input_IN1 GAIN=12")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("GAIN")
        << QString("12") << QByteArrayList{"00 22 33 20 01 01 21 04 00 00 00 0C 00 00 66 77"};
    // Negative numbers go out in two's complement over all four bytes: 2^32 - 90 is FF FF FF A6.
    // Writing just the low byte would turn -90 into 166.
    QTest::newRow("R75 fieldInput Input_IN1 GAIN=-90")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("GAIN")
        << QString("-90") << QByteArrayList{"00 22 33 20 01 01 21 04 FF FF FF A6 00 00 66 77"};
    // This control takes whole numbers. 12.5 does not parse as one, so the result is 0 and not 12;
    // the output gains of the ZT40 below do truncate instead.
    QTest::newRow("R75 fieldInput Input_IN1 GAIN=12.5")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("GAIN")
        << QString("12.5") << QByteArrayList{"00 22 33 20 01 01 21 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("R75 fieldInput Input_IN1 Save_GAIN=12")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("Save_GAIN")
        << QString("12") << QByteArrayList{};
    QTest::newRow("R75 fieldInput Input_IN1 MUTE=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MUTE")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 21 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldInput Input_IN1 ANTI=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("ANTI")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 21 0A 00 00 00 01 00 00 66 77"};
    // The second input keeps the second address byte of each control (03, 04, 05, 0A) and changes
    // the first from 21 to 22.
    QTest::newRow("R75 fieldInput Input_IN2 48V=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("48V") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 22 03 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldInput Input_IN2 GAIN=33")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("GAIN")
        << QString("33") << QByteArrayList{"00 22 33 20 01 01 22 04 00 00 00 21 00 00 66 77"};
    // Switching off sends a report with the value 0; zero is not treated as nothing to send.
    QTest::newRow("R75 fieldInput Input_IN2 MUTE=0")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MUTE")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 22 05 00 00 00 00 00 00 66 77"};
    QTest::newRow("R75 fieldInput Input_IN2 ANTI=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("ANTI")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 22 0A 00 00 00 01 00 00 66 77"};
    // Mic1 is a valid name, but the MIC control exists for Input_IN1 alone on this model, so the
    // object decides before the value is looked at.
    QTest::newRow("R75 fieldInput Input_IN2 MIC=Mic1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MIC")
        << QString("Mic1") << QByteArrayList{};
    // The gain is mapped to a step number, not sent as such. The upper part of the range fits 81 +
    // 2 * gain, so 9 gives 99, which is 63 in hexadecimal.
    QTest::newRow("R75 fieldInput Input_AUX GAIN=9")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN")
        << QString("9") << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 63 00 00 66 77"};
    // With the same formula, 0 gives 81, or 51 in hexadecimal.
    QTest::newRow("R75 fieldInput Input_AUX GAIN=0")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 51 00 00 66 77"};
    // 81 - 20 is 61, or 3D. From about here down the rows fit one step per unit, gain + 71, which
    // also gives 61 at -10, so the two parts of the curve join without a jump.
    QTest::newRow("R75 fieldInput Input_AUX GAIN=-10")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN")
        << QString("-10") << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 3D 00 00 66 77"};
    // Fractions count in this mapping: -10.5 gives 60 (3C), one step below -10. An integer parse
    // as used for Input_IN1 would lose the half.
    QTest::newRow("R75 fieldInput Input_AUX GAIN=-10.5")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN")
        << QString("-10.5") << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 3C 00 00 66 77"};
    // -52 + 71 is 19, or 13 in hexadecimal. The lowest part of the curve, which fits (gain + 90) /
    // 2, gives 19 here as well, so this is the second joint.
    QTest::newRow("R75 fieldInput Input_AUX GAIN=-52")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN")
        << QString("-52") << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 13 00 00 66 77"};
    // Just below the joint: (-53 + 90) / 2 is 18.5, which is cut to 18, or 12 in hexadecimal.
    QTest::newRow("R75 fieldInput Input_AUX GAIN=-53")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN")
        << QString("-53") << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 12 00 00 66 77"};
    // (-88 + 90) / 2 is 1, the last gain of the curve's whole numbers that is not silent in step
    // terms.
    QTest::newRow("R75 fieldInput Input_AUX GAIN=-88")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN")
        << QString("-88") << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 01 00 00 66 77"};
    // (-88.5 + 90) / 2 is 0.75 and is cut to 0. Together with the row before, this fixes where
    // step 0 begins; rounding to nearest would give 1 in both.
    QTest::newRow("R75 fieldInput Input_AUX GAIN=-88.5")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN")
        << QString("-88.5") << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 00 00 00 66 77"};
    // The text nan parses as a floating-point number, yet it has no place on the curve. The change
    // is ignored, because converting it to an integer would have no defined result.
    QTest::newRow("R75 fieldInput Input_AUX GAIN=nan")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN")
        << QString("nan") << QByteArrayList{};
    QTest::newRow("R75 fieldInput Input_AUX MUTE=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("MUTE")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 23 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldInput Input_AUX ANTI=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("ANTI")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 23 0A 00 00 00 01 00 00 66 77"};
    // This input uses a second curve that reaches its top step at 0 instead of 9: the upper part
    // fits 99 + 2 * gain, so 0 gives 99 (63), where Input_AUX gives 81.
    QTest::newRow("R75 fieldInput Input_BT GAIN=0")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("GAIN") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 25 04 00 00 00 63 00 00 66 77"};
    // 99 - 19 is 80, or 50 in hexadecimal, so halves count here as well.
    QTest::newRow("R75 fieldInput Input_BT GAIN=-9.5")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("GAIN")
        << QString("-9.5") << QByteArrayList{"00 22 33 20 01 01 25 04 00 00 00 50 00 00 66 77"};
    // 99 - 20 is 79, or 4F. Input_AUX sends 61 for the same gain; swapping the two curves would be
    // caught by this row.
    QTest::newRow("R75 fieldInput Input_BT GAIN=-10")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("GAIN")
        << QString("-10") << QByteArrayList{"00 22 33 20 01 01 25 04 00 00 00 4F 00 00 66 77"};
    // At the low end both curves agree: -88 gives step 1.
    QTest::newRow("R75 fieldInput Input_BT GAIN=-88")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("GAIN")
        << QString("-88") << QByteArrayList{"00 22 33 20 01 01 25 04 00 00 00 01 00 00 66 77"};
    // (-89 + 90) / 2 is 0.5 and is cut to 0, so the step below -88 is the bottom one.
    QTest::newRow("R75 fieldInput Input_BT GAIN=-89")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("GAIN")
        << QString("-89") << QByteArrayList{"00 22 33 20 01 01 25 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("R75 fieldInput Input_BT MUTE=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 25 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldInput Input_BT ANTI=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("ANTI") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 25 0A 00 00 00 01 00 00 66 77"};
    // Shares the curve of Input_BT: 99 - 6 is 93, or 5D. Just the first address byte differs, 27
    // instead of 25.
    QTest::newRow("R75 fieldInput Input_OTGIN GAIN=-3")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("GAIN")
        << QString("-3") << QByteArrayList{"00 22 33 20 01 01 27 04 00 00 00 5D 00 00 66 77"};
    QTest::newRow("R75 fieldInput Input_OTGIN MUTE=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("MUTE")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 27 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldInput Input_OTGIN ANTI=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("ANTI")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 27 0A 00 00 00 01 00 00 66 77"};
    // Input_FX is not in the input table, although the mixer rows below do know an object called
    // Mixer_FX.
    QTest::newRow("R75 fieldInput Input_FX GAIN=1")
        << R75 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_FX") << QString("GAIN") << QString("1")
        << QByteArrayList{};
    // A mixer address is built from three parts of the names. Mix and the ML or MR half pick the
    // first byte: MixB with MR is 34. The object and the CL or CR half pick the second: Mixer_IN12
    // with CR is 0A. The value is passed on unscaled, and 33554432 is 02 00 00 00.
    QTest::newRow("R75 fieldMixer Mixer_IN12 MixB_GainMRCR=33554432")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("MixB_GainMRCR")
        << QString("33554432") << QByteArrayList{"00 22 33 20 01 01 34 0A 02 00 00 00 00 00 66 77"};
    // The low corner of the grid: MixA with ML is 31, and Mixer_PB12 with CL is 01.
    QTest::newRow("R75 fieldMixer Mixer_PB12 MixA_GainMLCL=100")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB12") << QString("MixA_GainMLCL")
        << QString("100") << QByteArrayList{"00 22 33 20 01 01 31 01 00 00 00 64 00 00 66 77"};
    // Moving from CL to CR raises the second byte by one, to 02, and leaves the first alone.
    // Negative values go through as two's complement: -5 is FF FF FF FB.
    QTest::newRow("R75 fieldMixer Mixer_PB12 MixA_GainMLCR=-5")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB12") << QString("MixA_GainMLCR")
        << QString("-5") << QByteArrayList{"00 22 33 20 01 01 31 02 FF FF FF FB 00 00 66 77"};
    // The next object starts two further on, at 03, because each object takes a CL and a CR
    // address. MixB with ML is 33.
    QTest::newRow("R75 fieldMixer Mixer_PB34 MixB_GainMLCL=1")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB34") << QString("MixB_GainMLCL")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 33 03 00 00 00 01 00 00 66 77"};
    // Both steps at once: MixC with MR is 36, and Mixer_PB56 with CL is 05.
    QTest::newRow("R75 fieldMixer Mixer_PB56 MixC_GainMRCL=1")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB56") << QString("MixC_GainMRCL")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 36 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldMixer Mixer_PB78 MixD_GainMRCR=1")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB78") << QString("MixD_GainMRCR")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 38 08 00 00 00 01 00 00 66 77"};
    // The second byte does not follow the order of the rows: Mixer_AUX has 0B, Mixer_OTGIN 0D and
    // Mixer_BT 0F for CL. The table has to be read by name, not by position.
    QTest::newRow("R75 fieldMixer Mixer_AUX MixA_GainMRCL=7")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_AUX") << QString("MixA_GainMRCL")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 32 0B 00 00 00 07 00 00 66 77"};
    // Second byte 10 is hexadecimal, so it is 16 in decimal, one above the 0F that CL has for this
    // object.
    QTest::newRow("R75 fieldMixer Mixer_BT MixC_GainMLCR=7")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_BT") << QString("MixC_GainMLCR")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 35 10 00 00 00 07 00 00 66 77"};
    QTest::newRow("R75 fieldMixer Mixer_OTGIN MixD_GainMRCL=7")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_OTGIN") << QString("MixD_GainMRCL")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 38 0D 00 00 00 07 00 00 66 77"};
    // MixE breaks the regular spacing. MixA to MixD use 31 to 38 in pairs, but MixE uses 3B and
    // 3C, so its first byte cannot be had by counting on from MixD.
    QTest::newRow("R75 fieldMixer Mixer_PB910 MixE_GainMLCR=7")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB910") << QString("MixE_GainMLCR")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 3B 12 00 00 00 07 00 00 66 77"};
    QTest::newRow("R75 fieldMixer Mixer_FX MixE_GainMRCL=7")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_FX") << QString("MixE_GainMRCL")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 3C 13 00 00 00 07 00 00 66 77"};
    // The far corner of the grid, 3C 14, with the last mix and the last pair of object addresses.
    QTest::newRow("R75 fieldMixer Mixer_FX MixE_GainMRCR=7")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_FX") << QString("MixE_GainMRCR")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 3C 14 00 00 00 07 00 00 66 77"};
    // There are five mixes on this model, A to E; a sixth letter must not be turned into an
    // address beyond the table.
    QTest::newRow("R75 fieldMixer Mixer_IN12 MixF_GainMLCL=7")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("MixF_GainMLCL")
        << QString("7") << QByteArrayList{};
    // A valid object and mix are not enough: the part after the underscore must be one of the four
    // gain names.
    QTest::newRow("R75 fieldMixer Mixer_IN12 MixA_Pan=7")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("MixA_Pan")
        << QString("7") << QByteArrayList{};
    // An unknown object queues nothing even though the attribute is valid.
    QTest::newRow("R75 fieldMixer Mixer_XYZ MixA_GainMLCL=7")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_XYZ") << QString("MixA_GainMLCL")
        << QString("7") << QByteArrayList{};
    // The prefix Save_ is checked on the whole attribute name, so the valid mixer name behind it
    // does not let it through.
    QTest::newRow("R75 fieldMixer Mixer_IN12 Save_MixA_GainMLCL=7")
        << R75 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("Save_MixA_GainMLCL")
        << QString("7") << QByteArrayList{};
    // The five level controls and NoiseReduction of this object lie side by side, at 44 01 to 44
    // 06, and pass their numbers on unchanged.
    QTest::newRow("R75 fieldEffect Effect_Integration Input1Level=5")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("Input1Level") << QString("5") << QByteArrayList{"00 22 33 20 01 01 44 01 00 00 00 05 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_Integration Input2Level=5")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("Input2Level") << QString("5") << QByteArrayList{"00 22 33 20 01 01 44 02 00 00 00 05 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_Integration AuxLevel=5")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("AuxLevel")
        << QString("5") << QByteArrayList{"00 22 33 20 01 01 44 03 00 00 00 05 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_Integration BluetoothLevel=5")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("BluetoothLevel") << QString("5")
        << QByteArrayList{"00 22 33 20 01 01 44 04 00 00 00 05 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_Integration OtgLevel=5")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("OtgLevel")
        << QString("5") << QByteArrayList{"00 22 33 20 01 01 44 05 00 00 00 05 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_Integration NoiseReduction=40")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("NoiseReduction") << QString("40")
        << QByteArrayList{"00 22 33 20 01 01 44 06 00 00 00 28 00 00 66 77"};
    // Effect_NC and Effect_Integration reach the same address, 44 06, for this attribute, so both
    // objects change one setting.
    QTest::newRow("R75 fieldEffect Effect_NC NoiseReduction=40")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NoiseReduction")
        << QString("40") << QByteArrayList{"00 22 33 20 01 01 44 06 00 00 00 28 00 00 66 77"};
    // The name table sends multiples of 15: Bypass is 0, NC1 is 15 (0F), NC2 is 30 (1E) and NC3 is
    // 45 (2D). Sending the plain position would fail from NC1 on.
    QTest::newRow("R75 fieldEffect Effect_NC NoiseReductionType=Bypass")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NoiseReductionType")
        << QString("Bypass") << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 00 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_NC NoiseReductionType=NC1")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NoiseReductionType")
        << QString("NC1") << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 0F 00 00 66 77"};
    // Sent through the other object this time, with the same address and the same table.
    QTest::newRow("R75 fieldEffect Effect_Integration NoiseReductionType=NC2")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("NoiseReductionType") << QString("NC2")
        << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 1E 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_NC NoiseReductionType=NC3")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NoiseReductionType")
        << QString("NC3") << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 2D 00 00 66 77"};
    // One name past the end of the table. It must queue nothing and not 60, the next multiple of
    // 15.
    QTest::newRow("R75 fieldEffect Effect_NC NoiseReductionType=NC4")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NoiseReductionType")
        << QString("NC4") << QByteArrayList{};
    // NCType writes to the address of NoiseReductionType, 44 07, but its name for 0 is OFF and not
    // Bypass.
    QTest::newRow("R75 fieldEffect Effect_NC NCType=OFF")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NCType")
        << QString("OFF") << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 00 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_NC NCType=NC1")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NCType")
        << QString("NC1") << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 0F 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_NC NCType=NC2")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NCType")
        << QString("NC2") << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 1E 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_NC NCType=NC3")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NCType")
        << QString("NC3") << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 2D 00 00 66 77"};
    // The two attributes do not share their names for 0: Bypass belongs to NoiseReductionType and
    // is unknown here.
    QTest::newRow("R75 fieldEffect Effect_NC NCType=Bypass")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NCType")
        << QString("Bypass") << QByteArrayList{};
    // NCType is accepted for Effect_NC but not for Effect_Integration, while NoiseReductionType
    // works for both.
    QTest::newRow("R75 fieldEffect Effect_Integration NCType=NC1")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("NCType")
        << QString("NC1") << QByteArrayList{};
    // The first entry is 1 here, not 0 as in the noise reduction table. OFF is a second name for
    // Bypass, which also gives 1.
    QTest::newRow("R75 fieldEffect Effect_Reverb ReverbType=OFF")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("ReverbType")
        << QString("OFF") << QByteArrayList{"00 22 33 20 01 01 44 0B 00 00 00 01 00 00 66 77"};
    // STU is a second name for STUDIO; both give 2.
    QTest::newRow("R75 fieldEffect Effect_Reverb ReverbType=STU")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("ReverbType")
        << QString("STU") << QByteArrayList{"00 22 33 20 01 01 44 0B 00 00 00 02 00 00 66 77"};
    // The level controls belong to Effect_Integration, so the same attribute on another effect
    // object is ignored.
    QTest::newRow("R75 fieldEffect Effect_NC Input1Level=5")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("Input1Level")
        << QString("5") << QByteArrayList{};
    QTest::newRow("R75 fieldEffect Effect_Reverb DryWet=30")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("DryWet")
        << QString("30") << QByteArrayList{"00 22 33 20 01 01 44 08 00 00 00 1E 00 00 66 77"};
    // Set through Effect_Integration; DryWet and Decay around it go through Effect_Reverb. The
    // three addresses, 44 08 to 44 0A, follow each other whichever object is used.
    QTest::newRow("R75 fieldEffect Effect_Integration Room=30")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Room")
        << QString("30") << QByteArrayList{"00 22 33 20 01 01 44 09 00 00 00 1E 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_Reverb Decay=30")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Decay")
        << QString("30") << QByteArrayList{"00 22 33 20 01 01 44 0A 00 00 00 1E 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_Reverb ReverbType=Bypass")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("ReverbType")
        << QString("Bypass") << QByteArrayList{"00 22 33 20 01 01 44 0B 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_Reverb ReverbType=STUDIO")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("ReverbType")
        << QString("STUDIO") << QByteArrayList{"00 22 33 20 01 01 44 0B 00 00 00 02 00 00 66 77"};
    // LIVE is 3 and is accepted from Effect_Integration as well as Effect_Reverb would be for its
    // names around this row.
    QTest::newRow("R75 fieldEffect Effect_Integration ReverbType=LIVE")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("ReverbType") << QString("LIVE")
        << QByteArrayList{"00 22 33 20 01 01 44 0B 00 00 00 03 00 00 66 77"};
    QTest::newRow("R75 fieldEffect Effect_Reverb ReverbType=HALL")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("ReverbType")
        << QString("HALL") << QByteArrayList{"00 22 33 20 01 01 44 0B 00 00 00 04 00 00 66 77"};
    // The table knows HALL in capitals, and the match is case-sensitive. The ZT40 accepts Hall
    // too, so the two reverb tables are not interchangeable.
    QTest::newRow("R75 fieldEffect Effect_Reverb ReverbType=Hall")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("ReverbType")
        << QString("Hall") << QByteArrayList{};
    QTest::newRow("R75 fieldEffect Effect_Integration MuteFX=1")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("MuteFX")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 44 0C 00 00 00 01 00 00 66 77"};
    // MuteFX exists for Effect_Integration alone; the row before queues a report for the same
    // attribute and value.
    QTest::newRow("R75 fieldEffect Effect_Reverb MuteFX=1")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("MuteFX")
        << QString("1") << QByteArrayList{};
    // The fraction is sent in hundredths: 0.5 becomes 50, or 32 in hexadecimal.
    QTest::newRow("R75 fieldEffect Effect_Reverb Width=0.5")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("0.5") << QByteArrayList{"00 22 33 20 01 01 44 0F 00 00 00 32 00 00 66 77"};
    // 0.58 has no exact binary form, and in double precision 0.58 * 100 comes out just under 58.
    // Cutting off that product would send 57; the expected value is 58 (3A).
    QTest::newRow("R75 fieldEffect Effect_Integration Width=0.58")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Width")
        << QString("0.58") << QByteArrayList{"00 22 33 20 01 01 44 0F 00 00 00 3A 00 00 66 77"};
    // Extra digits are cut, not rounded: 58.7 becomes 58. Read with the row before, the conversion
    // must absorb the tiny binary error without rounding real fractions up.
    QTest::newRow("R75 fieldEffect Effect_Reverb Width=0.587")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("0.587") << QByteArrayList{"00 22 33 20 01 01 44 0F 00 00 00 3A 00 00 66 77"};
    // Cutting goes toward zero, so -58.7 becomes -58, which is FF FF FF C6. Rounding down would
    // give -59.
    QTest::newRow("R75 fieldEffect Effect_Reverb Width=-0.587")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("-0.587") << QByteArrayList{"00 22 33 20 01 01 44 0F FF FF FF C6 00 00 66 77"};
    // An infinite value is ignored like nan, while a huge finite value in the next rows is sent at
    // the limit of the range.
    QTest::newRow("R75 fieldEffect Effect_Reverb Width=inf")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("inf") << QByteArrayList{};
    // 1e300 * 100 is far beyond 32 bits. The value stops at the largest signed number, 2147483647,
    // since converting a double that is out of range to an integer is undefined in C++.
    QTest::newRow("R75 fieldEffect Effect_Reverb Width=1e300")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("1e300") << QByteArrayList{"00 22 33 20 01 01 44 0F 7F FF FF FF 00 00 66 77"};
    // The same limit on the other side: -2147483648, or 80 00 00 00.
    QTest::newRow("R75 fieldEffect Effect_Reverb Width=-1e300")
        << R75 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("-1e300") << QByteArrayList{"00 22 33 20 01 01 44 0F 80 00 00 00 00 00 66 77"};
    // Mix A is entry 1 of the source table. The source is written to the left side's first address
    // byte, 51, and there is no second report for the right side.
    QTest::newRow("R75 fieldLoopback Loopback_LB12 AudioSource=Mix A")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("AudioSource")
        << QString("Mix A") << QByteArrayList{"00 22 33 20 01 01 51 02 00 00 00 01 00 00 66 77"};
    // Gain is sent as a linear factor with 2^25 standing for 1. The rows fit 2^25 * 10^(gain /
    // 20), so 0 gives 33554432, or 02 00 00 00.
    QTest::newRow("R75 fieldLoopback Loopback_LB12 GAINLeft=0")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 51 03 02 00 00 00 00 00 66 77"};
    // -90 is the floor and sends exactly 0. The formula alone would still give about 1061, so the
    // floor needs a check of its own.
    QTest::newRow("R75 fieldLoopback Loopback_LB12 GAINLeft=-90")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("GAINLeft")
        << QString("-90") << QByteArrayList{"00 22 33 20 01 01 51 03 00 00 00 00 00 00 66 77"};
    // Just above the floor the formula applies again: 2^25 * 10^(-89.9 / 20) is about 1073, or 04
    // 31. The right side has the first address byte 52.
    QTest::newRow("R75 fieldLoopback Loopback_LB12 GAINRight=-89.9")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("GAINRight")
        << QString("-89.9") << QByteArrayList{"00 22 33 20 01 01 52 03 00 00 04 31 00 00 66 77"};
    // IN 1+2 is 8 in the source table of this model. The names contain spaces and signs and have
    // to match exactly.
    QTest::newRow("R75 fieldLoopback Loopback_LB34 AudioSource=IN 1+2")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("AudioSource")
        << QString("IN 1+2") << QByteArrayList{"00 22 33 20 01 01 53 02 00 00 00 08 00 00 66 77"};
    // A positive gain goes above 2^25: 10^(6 / 20) is about 1.995, and the product of 66949893 is
    // 03 FD 93 05.
    QTest::newRow("R75 fieldLoopback Loopback_LB34 GAINLeft=6")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("GAINLeft")
        << QString("6") << QByteArrayList{"00 22 33 20 01 01 53 03 03 FD 93 05 00 00 66 77"};
    // Below the floor the result stays 0; the formula would give about 33.
    QTest::newRow("R75 fieldLoopback Loopback_LB34 GAINRight=-120")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("GAINRight")
        << QString("-120") << QByteArrayList{"00 22 33 20 01 01 54 03 00 00 00 00 00 00 66 77"};
    // Playback 9/10 is entry 16, or 10 in hexadecimal.
    QTest::newRow("R75 fieldLoopback Loopback_LB56 AudioSource=Playback 9/10")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("AudioSource")
        << QString("Playback 9/10") << QByteArrayList{"00 22 33 20 01 01 55 02 00 00 00 10 00 00 66 77"};
    // An unknown source is not ignored but sent as -1, FF FF FF FF. This is the opposite of MIC,
    // ReverbType and the other name tables, so source lookups cannot share their rule for unknown
    // names.
    QTest::newRow("R75 fieldLoopback Loopback_LB56 AudioSource=Playback 11/12")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("AudioSource")
        << QString("Playback 11/12") << QByteArrayList{"00 22 33 20 01 01 55 02 FF FF FF FF 00 00 66 77"};
    QTest::newRow("R75 fieldLoopback Loopback_LB56 GAINLeft=0")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 55 03 02 00 00 00 00 00 66 77"};
    QTest::newRow("R75 fieldLoopback Loopback_LB56 GAINRight=0")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("GAINRight")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 56 03 02 00 00 00 00 00 66 77"};
    // FX is 17 here, or 11 in hexadecimal, right after Playback 9/10. The ZT40 gives the same name
    // the number 8.
    QTest::newRow("R75 fieldLoopback Loopback_LB78 AudioSource=FX")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("AudioSource")
        << QString("FX") << QByteArrayList{"00 22 33 20 01 01 57 02 00 00 00 11 00 00 66 77"};
    QTest::newRow("R75 fieldLoopback Loopback_LB78 GAINLeft=0")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 57 03 02 00 00 00 00 00 66 77"};
    // 10^(200 / 20) is 10^10, and times 2^25 it does not fit in 32 bits, so the value is held at
    // 7F FF FF FF.
    QTest::newRow("R75 fieldLoopback Loopback_LB78 GAINRight=200")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("GAINRight")
        << QString("200") << QByteArrayList{"00 22 33 20 01 01 58 03 7F FF FF FF 00 00 66 77"};
    // The linear conversion ignores nan like the step curves do.
    QTest::newRow("R75 fieldLoopback Loopback_LB78 GAINRight=nan")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("GAINRight")
        << QString("nan") << QByteArrayList{};
    // Loopback_A writes to the addresses of Loopback_LB12, but its gain is already linear and is
    // passed on unchanged. Running 33554432 through the formula would end at the upper limit.
    QTest::newRow("R75 fieldLoopback Loopback_A GAINLeft=33554432")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_A") << QString("GAINLeft")
        << QString("33554432") << QByteArrayList{"00 22 33 20 01 01 51 03 02 00 00 00 00 00 66 77"};
    // 16777216 is half of 33554432, and 01 00 00 00 is half of 02 00 00 00, which shows that no
    // curve is involved.
    QTest::newRow("R75 fieldLoopback Loopback_A GAINRight=16777216")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_A") << QString("GAINRight")
        << QString("16777216") << QByteArrayList{"00 22 33 20 01 01 52 03 01 00 00 00 00 00 66 77"};
    // One mute covers two sides, so one call queues two reports with the same value, first for 51
    // and then for 52.
    QTest::newRow("R75 fieldLoopback Loopback_A MUTE=1")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_A") << QString("MUTE")
        << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 51 04 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 52 04 00 00 00 01 00 00 66 77"};
    // The raw 0 stays 0. For Loopback_LB34, which has the same address, a gain of 0 means 02 00 00
    // 00, so the object name decides how the number is read.
    QTest::newRow("R75 fieldLoopback Loopback_B GAINLeft=0")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_B") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 53 03 00 00 00 00 00 00 66 77"};
    QTest::newRow("R75 fieldLoopback Loopback_B GAINRight=5")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_B") << QString("GAINRight")
        << QString("5") << QByteArrayList{"00 22 33 20 01 01 54 03 00 00 00 05 00 00 66 77"};
    // Both reports are queued for switching off too; sending just one would leave the sides
    // different.
    QTest::newRow("R75 fieldLoopback Loopback_B MUTE=0")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_B") << QString("MUTE")
        << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 53 04 00 00 00 00 00 00 66 77",
                          "00 22 33 20 01 01 54 04 00 00 00 00 00 00 66 77"};
    // Loopback_A has gains and a mute but no source, although Loopback_LB12 takes this very name
    // at the same first address byte.
    QTest::newRow("R75 fieldLoopback Loopback_A AudioSource=Mix A")
        << R75 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_A") << QString("AudioSource")
        << QString("Mix A") << QByteArrayList{};
    // The source of this output is written at 64, the first address byte of the right side, while
    // the loopbacks use their left side.
    QTest::newRow("R75 fieldOutput Output_HP AudioSource=Mix B")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("AudioSource")
        << QString("Mix B") << QByteArrayList{"00 22 33 20 01 01 64 02 00 00 00 02 00 00 66 77"};
    // The headphone gain uses the curve of Input_AUX: 81 - 20 is 61, or 3D, at the left side's 63.
    QTest::newRow("R75 fieldOutput Output_HP GAINLeft=-10")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("GAINLeft")
        << QString("-10") << QByteArrayList{"00 22 33 20 01 01 63 03 00 00 00 3D 00 00 66 77"};
    // The top of that curve: 81 + 18 is 99, or 63 in hexadecimal. The right side is addressed by
    // 64.
    QTest::newRow("R75 fieldOutput Output_HP GAINRight=9")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("GAINRight")
        << QString("9") << QByteArrayList{"00 22 33 20 01 01 64 03 00 00 00 63 00 00 66 77"};
    // MUTE without a side queues left and then right. The next two rows show the names that reach
    // one side alone, at the same addresses.
    QTest::newRow("R75 fieldOutput Output_HP MUTE=1")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTE")
        << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 63 04 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 64 04 00 00 00 01 00 00 66 77"};
    // A name with a side queues one report, so the other side keeps its state.
    QTest::newRow("R75 fieldOutput Output_HP MUTELeft=1")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTELeft")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 63 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldOutput Output_HP MUTERight=1")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTERight")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 64 04 00 00 00 01 00 00 66 77"};
    // As for Output_HP, the source goes to the right side, here 62. OTG IN is entry 11, or 0B.
    QTest::newRow("R75 fieldOutput Output_OTGOUT AudioSource=OTG IN")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("AudioSource")
        << QString("OTG IN") << QByteArrayList{"00 22 33 20 01 01 62 02 00 00 00 0B 00 00 66 77"};
    // There is no sixth mix, so the source lookup gives -1 and the report is still queued, as for
    // the loopbacks.
    QTest::newRow("R75 fieldOutput Output_OTGOUT AudioSource=Mix F")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("AudioSource")
        << QString("Mix F") << QByteArrayList{"00 22 33 20 01 01 62 02 FF FF FF FF 00 00 66 77"};
    // This output uses the curve of Input_BT, where 0 is the top step, 99. Output_HP would send 81
    // for the same gain.
    QTest::newRow("R75 fieldOutput Output_OTGOUT GAINLeft=0")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 61 03 00 00 00 63 00 00 66 77"};
    // The low end of the curve: (-88 + 90) / 2 is 1.
    QTest::newRow("R75 fieldOutput Output_OTGOUT GAINRight=-88")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("GAINRight")
        << QString("-88") << QByteArrayList{"00 22 33 20 01 01 62 03 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldOutput Output_OTGOUT MUTE=1")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTE")
        << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 61 04 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 62 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 fieldOutput Output_OTGOUT MUTELeft=0")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTELeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 61 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("R75 fieldOutput Output_OTGOUT MUTERight=0")
        << R75 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTERight")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 62 04 00 00 00 00 00 00 66 77"};
    // This control acts as a trigger: the report carries 1 whatever the value says, here even for
    // 0.
    QTest::newRow("R75 Others ConfigMenuMble Chat=0")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuMble") << QString("Chat")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 45 01 00 00 00 01 00 00 66 77"};
    // Empty text triggers as well, so the value must not be checked before sending. ConfigMenuLive
    // reaches the same address as ConfigMenuMble.
    QTest::newRow("R75 Others ConfigMenuLive Chat=")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuLive") << QString("Chat")
        << QString("") << QByteArrayList{"00 22 33 20 01 01 45 01 00 00 00 01 00 00 66 77"};
    // Text that is no number would read as 0 elsewhere, but a trigger still sends 1.
    QTest::newRow("R75 Others ConfigMenuLive Vocal=x")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuLive") << QString("Vocal")
        << QString("x") << QByteArrayList{"00 22 33 20 01 01 45 02 00 00 00 01 00 00 66 77"};
    // The menus do not share one list of attributes: Chat works for the Mble and Live menus but
    // not for this one.
    QTest::newRow("R75 Others ConfigMenuTyro Chat=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuTyro") << QString("Chat")
        << QString("1") << QByteArrayList{};
    // DuckingSwitch is a real switch and not a trigger; it has the address 43 07, which the object
    // Ducking below uses too.
    QTest::newRow("R75 Others ConfigMenuTyro DuckingSwitch=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuTyro") << QString("DuckingSwitch")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 43 07 00 00 00 01 00 00 66 77"};
    // The same attribute on the Prof menu queues nothing, so accepting it for any menu would break
    // this row.
    QTest::newRow("R75 Others ConfigMenuProf DuckingSwitch=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuProf") << QString("DuckingSwitch")
        << QString("1") << QByteArrayList{};
    // Attribute names may contain a space and are matched with it.
    QTest::newRow("R75 Others ConfigMenuProf Load preset1=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuProf") << QString("Load preset1")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0E 00 00 00 01 00 00 66 77"};
    // A second trigger case for 0: loading a preset sends 1. The address 11 12 is not next to the
    // 11 0E of the first preset, so it cannot be computed from the preset number by adding one.
    QTest::newRow("R75 Others ConfigMenuTyro Load preset2=0")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuTyro") << QString("Load preset2")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 11 12 00 00 00 01 00 00 66 77"};
    // The word Save followed by a space is a control of its own. The prefix that is ignored is
    // Save_ with an underscore, so a test for Save alone would swallow this row.
    QTest::newRow("R75 Others ConfigMenuMble Save preset1=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuMble") << QString("Save preset1")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 08 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 Others ConfigMenuLive Save preset2=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuLive") << QString("Save preset2")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0B 00 00 00 01 00 00 66 77"};
    // A plain signed number without a curve: -30 is FF FF FF E2.
    QTest::newRow("R75 Others Ducking Threshold=-30")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("Threshold")
        << QString("-30") << QByteArrayList{"00 22 33 20 01 01 43 01 FF FF FF E2 00 00 66 77"};
    QTest::newRow("R75 Others Ducking Attack=10")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("Attack") << QString("10")
        << QByteArrayList{"00 22 33 20 01 01 43 02 00 00 00 0A 00 00 66 77"};
    QTest::newRow("R75 Others Ducking Reduction=12")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("Reduction")
        << QString("12") << QByteArrayList{"00 22 33 20 01 01 43 03 00 00 00 0C 00 00 66 77"};
    // 200 is C8. Its top bit is set, but the value stays positive because it is carried in four
    // bytes.
    QTest::newRow("R75 Others Ducking Release=200")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("Release") << QString("200")
        << QByteArrayList{"00 22 33 20 01 01 43 04 00 00 00 C8 00 00 66 77"};
    // The number is passed on as it is, so 5 is not reduced to 1.
    QTest::newRow("R75 Others Ducking MapIN1=5")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("MapIN1") << QString("5")
        << QByteArrayList{"00 22 33 20 01 01 43 05 00 00 00 05 00 00 66 77"};
    QTest::newRow("R75 Others Ducking MapIN2=3")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("MapIN2") << QString("3")
        << QByteArrayList{"00 22 33 20 01 01 43 06 00 00 00 03 00 00 66 77"};
    // The same address as DuckingSwitch on the Tyro menu, reached through the effect's own object.
    QTest::newRow("R75 Others Ducking DuckingSwitch=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("DuckingSwitch")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 43 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 Others SettingsDevice Bluetooth=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Bluetooth")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 1A 00 00 00 01 00 00 66 77"};
    // Names map to 0, 1 and 2 in this row and the next two. Dim is 0, so a result of 0 must not be
    // taken for an unknown name.
    QTest::newRow("R75 Others SettingsDevice Brightness=Dim")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Dim") << QByteArrayList{"00 22 33 20 01 01 11 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("R75 Others SettingsDevice Brightness=Normal")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Normal") << QByteArrayList{"00 22 33 20 01 01 11 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 Others SettingsDevice Brightness=Bright")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Bright") << QByteArrayList{"00 22 33 20 01 01 11 04 00 00 00 02 00 00 66 77"};
    // The lookup is case-sensitive, and an unknown name queues nothing. Falling back to 0 would
    // switch the device to Dim.
    QTest::newRow("R75 Others SettingsDevice Brightness=bright")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("bright") << QByteArrayList{};
    QTest::newRow("R75 Others SettingsDevice OtgDirection=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("OtgDirection")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 1B 00 00 00 01 00 00 66 77"};
    // This table starts at 1, unlike Brightness: Charge is 1, Discharge 2 and Disabled 3.
    QTest::newRow("R75 Others SettingsDevice UsbCCharging=Charge")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("UsbCCharging")
        << QString("Charge") << QByteArrayList{"00 22 33 20 01 01 11 1C 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 Others SettingsDevice UsbCCharging=Discharge")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("UsbCCharging")
        << QString("Discharge") << QByteArrayList{"00 22 33 20 01 01 11 1C 00 00 00 02 00 00 66 77"};
    QTest::newRow("R75 Others SettingsDevice UsbCCharging=Disabled")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("UsbCCharging")
        << QString("Disabled") << QByteArrayList{"00 22 33 20 01 01 11 1C 00 00 00 03 00 00 66 77"};
    // Off is not a synonym for Disabled here, although ReverbType accepts OFF next to Bypass.
    QTest::newRow("R75 Others SettingsDevice UsbCCharging=Off")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("UsbCCharging")
        << QString("Off") << QByteArrayList{};
    // The three mode names give 1, 2 and 3. The ZT40 uses the same names and numbers but the
    // address 11 07 instead of 11 1D.
    QTest::newRow("R75 Others SettingsDevice FirmwareSelected=Mobile mode")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("Mobile mode") << QByteArrayList{"00 22 33 20 01 01 11 1D 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 Others SettingsDevice FirmwareSelected=Live streaming mode")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("Live streaming mode") << QByteArrayList{"00 22 33 20 01 01 11 1D 00 00 00 02 00 00 66 77"};
    QTest::newRow("R75 Others SettingsDevice FirmwareSelected=Pro audio mode")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("Pro audio mode") << QByteArrayList{"00 22 33 20 01 01 11 1D 00 00 00 03 00 00 66 77"};
    // A fourth mode name is unknown and queues nothing.
    QTest::newRow("R75 Others SettingsDevice FirmwareSelected=Easy mode")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("Easy mode") << QByteArrayList{};
    QTest::newRow("R75 Others SettingsDevice AutoPoweroff=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("AutoPoweroff")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 1E 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 Others SettingsDevice RestoreDefault=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("RestoreDefault")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 21 00 00 00 01 00 00 66 77"};
    // The number goes out unchanged: 13 is 0D.
    QTest::newRow("R75 Others SettingsDevice MainButtonSingle=13")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("MainButtonSingle")
        << QString("13") << QByteArrayList{"00 22 33 20 01 01 11 22 00 00 00 0D 00 00 66 77"};
    QTest::newRow("R75 Others SettingsDevice MainButtonDouble=4")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("MainButtonDouble")
        << QString("4") << QByteArrayList{"00 22 33 20 01 01 11 23 00 00 00 04 00 00 66 77"};
    QTest::newRow("R75 Others SettingsAbout UpdateFirmware=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsAbout") << QString("UpdateFirmware")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 1F 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 Others Workspace LoadSettings=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("Workspace") << QString("LoadSettings")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 20 00 00 00 01 00 00 66 77"};
    // Not a trigger: 0 is sent as 0, whereas the preset rows above turn it into 1.
    QTest::newRow("R75 Others Workspace LoadSettings=0")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("Workspace") << QString("LoadSettings")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 11 20 00 00 00 00 00 00 66 77"};
    // A file path has no address on the device. Reading it as a number would give 0, so the
    // attribute has to be ignored by name.
    QTest::newRow("R75 Others Workspace ModifyFile=/tmp/a.ini")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("Workspace") << QString("ModifyFile")
        << QString("/tmp/a.ini") << QByteArrayList{};
    // The prefix rule holds in this slot too: Bluetooth alone queues a report, Save_Bluetooth does
    // not.
    QTest::newRow("R75 Others SettingsDevice Save_Bluetooth=1")
        << R75 << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Save_Bluetooth")
        << QString("1") << QByteArrayList{};
    // An equalizer object without a band number addresses the whole equalizer, here with the first
    // byte AB.
    QTest::newRow("R75 Equalizer EQ_HP Switch=1")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 AB 0F 00 00 00 01 00 00 66 77"};
    // The input gain is passed on as a signed whole number, without the factor of ten that the
    // band gains below use.
    QTest::newRow("R75 Equalizer EQ_HP GainInputLeft=-3")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("GainInputLeft")
        << QString("-3") << QByteArrayList{"00 22 33 20 01 01 AB 14 FF FF FF FD 00 00 66 77"};
    // Named for the left side, it sets both: the reports go to the gain addresses of Output_HP, 63
    // 03 and 64 03, with the curve used there, so -10 becomes 61 (3D) twice.
    QTest::newRow("R75 Equalizer EQ_HP GainOutputLeft=-10")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("GainOutputLeft")
        << QString("-10")
        << QByteArrayList{"00 22 33 20 01 01 63 03 00 00 00 3D 00 00 66 77",
                          "00 22 33 20 01 01 64 03 00 00 00 3D 00 00 66 77"};
    QTest::newRow("R75 Equalizer EQ_IN1 Switch=1")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 9B 0F 00 00 00 01 00 00 66 77"};
    // One gain, two forms: first the linear factor, 2^25 for 0, and then the plain number. Both
    // reports belong together and keep this order.
    QTest::newRow("R75 Equalizer EQ_IN1 Gain=0")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1") << QString("Gain") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 9B 0D 02 00 00 00 00 00 66 77",
                          "00 22 33 20 01 01 9B 12 00 00 00 00 00 00 66 77"};
    // At the floor the forms part: the linear value is 0, while the plain number is still -90.
    QTest::newRow("R75 Equalizer EQ_IN1 Gain=-90")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1") << QString("Gain") << QString("-90")
        << QByteArrayList{"00 22 33 20 01 01 9B 0D 00 00 00 00 00 00 66 77",
                          "00 22 33 20 01 01 9B 12 FF FF FF A6 00 00 66 77"};
    // The second input shares the first address byte 9B and has its own second byte, 10 instead of
    // 0F.
    QTest::newRow("R75 Equalizer EQ_IN2 Switch=0")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2") << QString("Switch") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 9B 10 00 00 00 00 00 00 66 77"};
    // The linear value for 6 is the one of the loopback rows, 03 FD 93 05, followed by the plain
    // 6. Both second bytes are one above those of EQ_IN1.
    QTest::newRow("R75 Equalizer EQ_IN2 Gain=6")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2") << QString("Gain") << QString("6")
        << QByteArrayList{"00 22 33 20 01 01 9B 0E 03 FD 93 05 00 00 66 77",
                          "00 22 33 20 01 01 9B 13 00 00 00 06 00 00 66 77"};
    // Q exists for single bands alone, so it needs an object name with a band number.
    QTest::newRow("R75 Equalizer EQ_IN1 Q=1") << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1")
                                              << QString("Q") << QString("1") << QByteArrayList{};
    // The number after @ is the band and is added to the first address byte: 90 + 1 is 91 in
    // hexadecimal.
    QTest::newRow("R75 Equalizer EQ_IN1@1 Switch=1")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@1") << QString("Switch")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 91 01 00 00 00 01 00 00 66 77"};
    // Types count from 0 in the text and from 1 in the report, so 0 becomes 1. The fifth band
    // gives 95.
    QTest::newRow("R75 Equalizer EQ_IN1@5 Type=0")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@5") << QString("Type") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 95 02 00 00 00 01 00 00 66 77"};
    // Band gains are sent in tenths: -4.5 becomes -45, or FF FF FF D3.
    QTest::newRow("R75 Equalizer EQ_IN1@4 Gain=-4.5")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@4") << QString("Gain")
        << QString("-4.5") << QByteArrayList{"00 22 33 20 01 01 94 03 FF FF FF D3 00 00 66 77"};
    // Frequencies are cut to whole numbers: 1000.7 becomes 1000, or 03 E8.
    QTest::newRow("R75 Equalizer EQ_IN1@4 Freq=1000.7")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@4") << QString("Freq")
        << QString("1000.7") << QByteArrayList{"00 22 33 20 01 01 94 04 00 00 03 E8 00 00 66 77"};
    // Q is sent in ten-thousandths: 0.707 becomes 7070, or 1B 9E.
    QTest::newRow("R75 Equalizer EQ_IN1@2 Q=0.707")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@2") << QString("Q") << QString("0.707")
        << QByteArrayList{"00 22 33 20 01 01 92 05 00 00 1B 9E 00 00 66 77"};
    // EQ_IN2 shares the first byte of the band with EQ_IN1 and adds 5 to the second, so Gain moves
    // from 03 to 08.
    QTest::newRow("R75 Equalizer EQ_IN2@3 Gain=-4.5")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@3") << QString("Gain")
        << QString("-4.5") << QByteArrayList{"00 22 33 20 01 01 93 08 FF FF FF D3 00 00 66 77"};
    // 0.1006 becomes 1006, or 03 EE. Four decimals fill the scale completely, so a product that
    // lands slightly low must not be cut to 1005.
    QTest::newRow("R75 Equalizer EQ_IN2@2 Q=0.1006")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@2") << QString("Q")
        << QString("0.1006") << QByteArrayList{"00 22 33 20 01 01 92 0A 00 00 03 EE 00 00 66 77"};
    QTest::newRow("R75 Equalizer EQ_IN2@6 Switch=1")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@6") << QString("Switch")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 96 06 00 00 00 01 00 00 66 77"};
    // Type 4 is sent as 5, so the shift by one is not special to 0.
    QTest::newRow("R75 Equalizer EQ_IN2@7 Type=4")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@7") << QString("Type") << QString("4")
        << QByteArrayList{"00 22 33 20 01 01 97 07 00 00 00 05 00 00 66 77"};
    // 20000 is 4E 20; frequencies have no scale factor.
    QTest::newRow("R75 Equalizer EQ_IN2@8 Freq=20000")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@8") << QString("Freq")
        << QString("20000") << QByteArrayList{"00 22 33 20 01 01 98 09 00 00 4E 20 00 00 66 77"};
    // Band ten gives AA, because ten is added as a number; gluing the digits of the text to the
    // address would fail here. For this object each change goes out twice, with second bytes 5
    // apart, 02 and 07.
    QTest::newRow("R75 Equalizer EQ_HP@10 Type=2")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@10") << QString("Type") << QString("2")
        << QByteArrayList{"00 22 33 20 01 01 AA 02 00 00 00 03 00 00 66 77",
                          "00 22 33 20 01 01 AA 07 00 00 00 03 00 00 66 77"};
    // 0.7 becomes 7 tenths in both reports.
    QTest::newRow("R75 Equalizer EQ_HP@9 Gain=0.7")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@9") << QString("Gain") << QString("0.7")
        << QByteArrayList{"00 22 33 20 01 01 A9 03 00 00 00 07 00 00 66 77",
                          "00 22 33 20 01 01 A9 08 00 00 00 07 00 00 66 77"};
    // 4.3 becomes 43000, or A7 F8. The value needs more than 15 bits and has to stay positive in
    // the four bytes.
    QTest::newRow("R75 Equalizer EQ_HP@1 Q=4.3")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@1") << QString("Q") << QString("4.3")
        << QByteArrayList{"00 22 33 20 01 01 A1 05 00 00 A7 F8 00 00 66 77",
                          "00 22 33 20 01 01 A1 0A 00 00 A7 F8 00 00 66 77"};
    // With nan neither of the two reports may be queued, so the value has to be checked before the
    // first one.
    QTest::newRow("R75 Equalizer EQ_HP@1 Freq=nan")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@1") << QString("Freq") << QString("nan")
        << QByteArrayList{};
    // The object name is split at @, and anything after the second @ is ignored: the band is still
    // 3.
    QTest::newRow("R75 Equalizer EQ_IN1@3@x Switch=1")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@3@x") << QString("Switch")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 93 01 00 00 00 01 00 00 66 77"};
    // Bands run from 1 to 10. Band 11 would give 9B, which is the address of the whole equalizer,
    // so the limit keeps it from overwriting other settings.
    QTest::newRow("R75 Equalizer EQ_IN1@11 Switch=1")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@11") << QString("Switch")
        << QString("1") << QByteArrayList{};
    // Nothing after the @ is no band. The name is not treated as EQ_IN1 either, which has a Switch
    // of its own.
    QTest::newRow("R75 Equalizer EQ_IN1@ Switch=1")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@") << QString("Switch") << QString("1")
        << QByteArrayList{};
    // A valid band number does not help an unknown equalizer name.
    QTest::newRow("R75 Equalizer EQ_OUT@1 Switch=1")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_OUT@1") << QString("Switch")
        << QString("1") << QByteArrayList{};
    // An unknown attribute is ignored for a valid band.
    QTest::newRow("R75 Equalizer EQ_IN1@1 Pan=1")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@1") << QString("Pan") << QString("1")
        << QByteArrayList{};
    // The prefix rule applies to single bands too.
    QTest::newRow("R75 Equalizer EQ_IN1@1 Save_Gain=1")
        << R75 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@1") << QString("Save_Gain")
        << QString("1") << QByteArrayList{};
    // The switch is inverted on its way out: 1 sends 0. The equalizer switches above are not, so
    // the inversion belongs to this control and must not move into shared code.
    QTest::newRow("R75 Compressor Compressor Switch=1")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Switch")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 46 01 00 00 00 00 00 00 66 77"};
    // The other half of the inversion: 0 sends 1.
    QTest::newRow("R75 Compressor Compressor Switch=0")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Switch")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 46 01 00 00 00 01 00 00 66 77"};
    // This slot does not look at the object name, so any name works. The ZT40 does check it,
    // because it has two compressors.
    QTest::newRow("R75 Compressor Anything Threshold=-20")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Anything") << QString("Threshold")
        << QString("-20") << QByteArrayList{"00 22 33 20 01 01 46 02 FF FF FF EC 00 00 66 77"};
    // The ratio is sent in tenths: 2.5 becomes 25, or 19 in hexadecimal.
    QTest::newRow("R75 Compressor Compressor Ratio=2.5")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Ratio")
        << QString("2.5") << QByteArrayList{"00 22 33 20 01 01 46 03 00 00 00 19 00 00 66 77"};
    // 10^12 times ten is beyond 32 bits and stops at 7F FF FF FF, as the other scaled values do.
    QTest::newRow("R75 Compressor Compressor Ratio=1e12")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Ratio")
        << QString("1e12") << QByteArrayList{"00 22 33 20 01 01 46 03 7F FF FF FF 00 00 66 77"};
    // Scaled controls ignore nan; sending the upper limit or 0 would be a real setting.
    QTest::newRow("R75 Compressor Compressor Ratio=nan")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Ratio")
        << QString("nan") << QByteArrayList{};
    QTest::newRow("R75 Compressor Compressor Attack=5")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Attack")
        << QString("5") << QByteArrayList{"00 22 33 20 01 01 46 04 00 00 00 05 00 00 66 77"};
    QTest::newRow("R75 Compressor Compressor Release=50")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Release")
        << QString("50") << QByteArrayList{"00 22 33 20 01 01 46 05 00 00 00 32 00 00 66 77"};
    QTest::newRow("R75 Compressor Compressor Gain=3")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Gain")
        << QString("3") << QByteArrayList{"00 22 33 20 01 01 46 06 00 00 00 03 00 00 66 77"};
    // A switch again, but not inverted, unlike Switch in the same slot.
    QTest::newRow("R75 Compressor Compressor GainAuto=1")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("GainAuto")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 46 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("R75 Compressor Compressor Mix=100")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Mix")
        << QString("100") << QByteArrayList{"00 22 33 20 01 01 46 08 00 00 00 64 00 00 66 77"};
    // Since the object name is not checked here, the prefix test on the attribute is all that
    // stops this row.
    QTest::newRow("R75 Compressor Compressor Save_Ratio=2.5")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Save_Ratio")
        << QString("2.5") << QByteArrayList{};
    // With any object name accepted, an unknown attribute still queues nothing.
    QTest::newRow("R75 Compressor Compressor Knee=2")
        << R75 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Knee")
        << QString("2") << QByteArrayList{};

    // From here on the rows use the other model. Auth has the address it has on the R75; most rows
    // that follow differ in address, conversion or accepted names.
    QTest::newRow("ZT40 fieldSystem MainWindow Auth=1")
        << ZT40 << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("Auth")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 01 00 00 00 01 00 00 66 77"};
    // 11 0B here, against 11 24 on the R75. models() relies on both values when it checks the call
    // order.
    QTest::newRow("ZT40 fieldSystem MainWindow HeartBeat=1")
        << ZT40 << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("HeartBeat")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0B 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldSystem MainWindow NeedSync=1")
        << ZT40 << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("NeedSync")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 09 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldSystem MainWindow Save_NeedSync=1")
        << ZT40 << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("Save_NeedSync")
        << QString("1") << QByteArrayList{};
    // An object other than MainWindow is ignored, as on the R75.
    QTest::newRow("ZT40 fieldSystem Other Auth=1")
        << ZT40 << QByteArray("in_fieldSystem_attributeChanged") << QString("Other") << QString("Auth") << QString("1")
        << QByteArrayList{};
    // One of the few addresses both models share, 11 05.
    QTest::newRow("ZT40 fieldHead WorkspaceDownload Clicked=2")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("WorkspaceDownload") << QString("Clicked")
        << QString("2") << QByteArrayList{"00 22 33 20 01 01 11 05 00 00 00 02 00 00 66 77"};
    // On this model the device settings arrive in this slot. The names give the same numbers as on
    // the R75, but the address is 11 02 instead of 11 04.
    QTest::newRow("ZT40 fieldHead SettingsDevice Brightness=Dim")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Dim") << QByteArrayList{"00 22 33 20 01 01 11 02 00 00 00 00 00 00 66 77"};
    QTest::newRow("ZT40 fieldHead SettingsDevice Brightness=Normal")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Normal") << QByteArrayList{"00 22 33 20 01 01 11 02 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldHead SettingsDevice Brightness=Bright")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Bright") << QByteArrayList{"00 22 33 20 01 01 11 02 00 00 00 02 00 00 66 77"};
    // An unknown brightness name queues nothing.
    QTest::newRow("ZT40 fieldHead SettingsDevice Brightness=Max")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Max") << QByteArrayList{};
    // The mode numbers match the R75 and the address does not: 11 07 here.
    QTest::newRow("ZT40 fieldHead SettingsDevice FirmwareSelected=Mobile mode")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("FirmwareSelected") << QString("Mobile mode")
        << QByteArrayList{"00 22 33 20 01 01 11 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldHead SettingsDevice FirmwareSelected=Live streaming mode")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("FirmwareSelected") << QString("Live streaming mode")
        << QByteArrayList{"00 22 33 20 01 01 11 07 00 00 00 02 00 00 66 77"};
    QTest::newRow("ZT40 fieldHead SettingsDevice FirmwareSelected=Pro audio mode")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("FirmwareSelected") << QString("Pro audio mode")
        << QByteArrayList{"00 22 33 20 01 01 11 07 00 00 00 03 00 00 66 77"};
    // Mode names are compared with their capitals.
    QTest::newRow("ZT40 fieldHead SettingsDevice FirmwareSelected=pro audio mode")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("FirmwareSelected") << QString("pro audio mode") << QByteArrayList{};
    QTest::newRow("ZT40 fieldHead SettingsDevice RestoreDefault=1")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("RestoreDefault")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0C 00 00 00 01 00 00 66 77"};
    // The prefix Sa_ is part of the attribute name. Only Save_ is ignored, so a prefix test
    // shortened to Sa would drop this whole group of settings.
    QTest::newRow("ZT40 fieldHead SettingsDevice Sa_vu_style=2")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Sa_vu_style")
        << QString("2") << QByteArrayList{"00 22 33 20 01 01 11 03 00 00 00 02 00 00 66 77"};
    QTest::newRow("ZT40 fieldHead SettingsDevice Sa_auto_power=1")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Sa_auto_power")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 04 00 00 00 01 00 00 66 77"};
    // The second address byte jumps from 04 to 0E here, because the bytes between belong to other
    // controls of this slot and of in_fieldSystem_attributeChanged.
    QTest::newRow("ZT40 fieldHead SettingsDevice Sa_volume_memory=1")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("Sa_volume_memory") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 11 0E 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldHead SettingsDevice Sa_PEQ_memory=1")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Sa_PEQ_memory")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0F 00 00 00 01 00 00 66 77"};
    // A choice and not a switch: the number 3 is passed on.
    QTest::newRow("ZT40 fieldHead SettingsDevice Sa_double_click=3")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("Sa_double_click") << QString("3")
        << QByteArrayList{"00 22 33 20 01 01 11 10 00 00 00 03 00 00 66 77"};
    // Second byte 11 is hexadecimal; the button settings take 10, 11 and 12 one after the other.
    QTest::newRow("ZT40 fieldHead SettingsDevice Sa_long_press_top_button=4")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("Sa_long_press_top_button") << QString("4")
        << QByteArrayList{"00 22 33 20 01 01 11 11 00 00 00 04 00 00 66 77"};
    QTest::newRow("ZT40 fieldHead SettingsDevice Sa_long_press_bottom_button=5")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("Sa_long_press_bottom_button") << QString("5")
        << QByteArrayList{"00 22 33 20 01 01 11 12 00 00 00 05 00 00 66 77"};
    QTest::newRow("ZT40 fieldHead SettingsDevice Sa_device_language=1")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("Sa_device_language") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 11 13 00 00 00 01 00 00 66 77"};
    // Firmware and workspace commands come through this slot here, while the R75 takes them in
    // in_Others_attributeChanged.
    QTest::newRow("ZT40 fieldHead SettingsAbout UpdateFirmware=1")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsAbout") << QString("UpdateFirmware")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0D 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldHead Workspace LoadSettings=1")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("Workspace") << QString("LoadSettings")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 08 00 00 00 01 00 00 66 77"};
    // With Save_ in front, the same attribute that queued a report above is ignored.
    QTest::newRow("ZT40 fieldHead SettingsDevice Save_Sa_vu_style=2")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("Save_Sa_vu_style") << QString("2") << QByteArrayList{};
    // Bluetooth is a setting of the R75 alone; this table has no entry for it.
    QTest::newRow("ZT40 fieldHead SettingsDevice Bluetooth=1")
        << ZT40 << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Bluetooth")
        << QString("1") << QByteArrayList{};
    // The mute is at 21 01 here and at 21 05 on the R75, where 21 02 means MIC and not 48V. Mixing
    // up the maps would change another control without any error.
    QTest::newRow("ZT40 fieldInput Input_IN1 MUTE=1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MUTE")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 21 01 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldInput Input_IN1 48V=1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("48V")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 21 02 00 00 00 01 00 00 66 77"};
    // INST has no counterpart among the R75 rows.
    QTest::newRow("ZT40 fieldInput Input_IN1 INST=1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("INST")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 21 03 00 00 00 01 00 00 66 77"};
    // The gain is passed on as a whole number: 40 is 28.
    QTest::newRow("ZT40 fieldInput Input_IN1 GAIN=40")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("GAIN")
        << QString("40") << QByteArrayList{"00 22 33 20 01 01 21 05 00 00 00 28 00 00 66 77"};
    QTest::newRow("ZT40 fieldInput Input_IN1 ANTI=1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("ANTI")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 21 09 00 00 00 01 00 00 66 77"};
    // MIC belongs to the second input on this model and to the first one on the R75.
    QTest::newRow("ZT40 fieldInput Input_IN1 MIC=XLR")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MIC")
        << QString("XLR") << QByteArrayList{};
    QTest::newRow("ZT40 fieldInput Input_IN2 MUTE=1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MUTE")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 22 01 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldInput Input_IN2 48V=1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("48V")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 22 02 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldInput Input_IN2 INST=1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("INST")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 22 03 00 00 00 01 00 00 66 77"};
    // Signed whole numbers, as for the first input: -2 is FF FF FF FE.
    QTest::newRow("ZT40 fieldInput Input_IN2 GAIN=-2")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("GAIN")
        << QString("-2") << QByteArrayList{"00 22 33 20 01 01 22 05 FF FF FF FE 00 00 66 77"};
    // XLR is 1 and MicHP is 2 in the next row. The R75 has MicHP as 3, so each model needs its own
    // table.
    QTest::newRow("ZT40 fieldInput Input_IN2 MIC=XLR")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MIC")
        << QString("XLR") << QByteArrayList{"00 22 33 20 01 01 22 06 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldInput Input_IN2 MIC=MicHP")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MIC")
        << QString("MicHP") << QByteArrayList{"00 22 33 20 01 01 22 06 00 00 00 02 00 00 66 77"};
    // Mic1 is known to the R75 alone and queues nothing here.
    QTest::newRow("ZT40 fieldInput Input_IN2 MIC=Mic1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MIC")
        << QString("Mic1") << QByteArrayList{};
    QTest::newRow("ZT40 fieldInput Input_IN2 ANTI=1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("ANTI")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 22 09 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldInput Input_OTGIN MUTE=1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("MUTE")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 23 01 00 00 00 01 00 00 66 77"};
    // The gain is sent as it is, -6. On the R75 the same object goes through a step curve, so the
    // conversion belongs to the model and not to the name.
    QTest::newRow("ZT40 fieldInput Input_OTGIN GAIN=-6")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("GAIN")
        << QString("-6") << QByteArrayList{"00 22 33 20 01 01 23 05 FF FF FF FA 00 00 66 77"};
    QTest::newRow("ZT40 fieldInput Input_OTGIN ANTI=1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("ANTI")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 23 09 00 00 00 01 00 00 66 77"};
    // There is no Input_AUX on this model.
    QTest::newRow("ZT40 fieldInput Input_AUX GAIN=1")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN")
        << QString("1") << QByteArrayList{};
    QTest::newRow("ZT40 fieldInput Input_IN1 Save_GAIN=40")
        << ZT40 << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("Save_GAIN")
        << QString("40") << QByteArrayList{};
    // The grid is built as on the R75, with other numbers: MixA takes 41 for ML and 42 for MR, and
    // Mixer_IN12 takes the second bytes 01 for CL and 02 for CR.
    QTest::newRow("ZT40 fieldMixer Mixer_IN12 MixA_GainMLCL=9")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("MixA_GainMLCL")
        << QString("9") << QByteArrayList{"00 22 33 20 01 01 41 01 00 00 00 09 00 00 66 77"};
    QTest::newRow("ZT40 fieldMixer Mixer_IN12 MixA_GainMRCR=9")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("MixA_GainMRCR")
        << QString("9") << QByteArrayList{"00 22 33 20 01 01 42 02 00 00 00 09 00 00 66 77"};
    // MixD with MR is 48, the last first byte used here. Mixer_OTGIN with CL is 05, and 77 is 4D.
    QTest::newRow("ZT40 fieldMixer Mixer_OTGIN MixD_GainMRCL=77")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_OTGIN") << QString("MixD_GainMRCL")
        << QString("77") << QByteArrayList{"00 22 33 20 01 01 48 05 00 00 00 4D 00 00 66 77"};
    // CR adds one to the second byte, so it is 06; MixB with ML is 43.
    QTest::newRow("ZT40 fieldMixer Mixer_OTGIN MixB_GainMLCR=77")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_OTGIN") << QString("MixB_GainMLCR")
        << QString("77") << QByteArrayList{"00 22 33 20 01 01 43 06 00 00 00 4D 00 00 66 77"};
    // Mixer_FX follows at 07 and 08. On the R75 it comes last in the grid, at 13 and 14.
    QTest::newRow("ZT40 fieldMixer Mixer_FX MixC_GainMLCL=1")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_FX") << QString("MixC_GainMLCL")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 45 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldMixer Mixer_FX MixC_GainMRCR=1")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_FX") << QString("MixC_GainMRCR")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 46 08 00 00 00 01 00 00 66 77"};
    // Mixer_PB12 starts at 09 here and at 01 on the R75.
    QTest::newRow("ZT40 fieldMixer Mixer_PB12 MixB_GainMRCL=1")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB12") << QString("MixB_GainMRCL")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 44 09 00 00 00 01 00 00 66 77"};
    // Mixer_PB34 has 0B and 0C; MixD with ML is 47.
    QTest::newRow("ZT40 fieldMixer Mixer_PB34 MixD_GainMLCR=1")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB34") << QString("MixD_GainMLCR")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 47 0C 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldMixer Mixer_PB56 MixA_GainMLCL=1")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB56") << QString("MixA_GainMLCL")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 41 0D 00 00 00 01 00 00 66 77"};
    // The last pair of the grid is 0F and 10 in hexadecimal.
    QTest::newRow("ZT40 fieldMixer Mixer_PB78 MixA_GainMLCR=1")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB78") << QString("MixA_GainMLCR")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 41 10 00 00 00 01 00 00 66 77"};
    // This model stops at MixD. Counting on would give 49, so the limit must be checked and not
    // just computed past.
    QTest::newRow("ZT40 fieldMixer Mixer_OTGIN MixE_GainMLCL=1")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_OTGIN") << QString("MixE_GainMLCL")
        << QString("1") << QByteArrayList{};
    // The R75 has a mixer input of this name; this grid does not.
    QTest::newRow("ZT40 fieldMixer Mixer_AUX MixA_GainMLCL=1")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_AUX") << QString("MixA_GainMLCL")
        << QString("1") << QByteArrayList{};
    QTest::newRow("ZT40 fieldMixer Mixer_IN12 Save_MixA_GainMLCL=1")
        << ZT40 << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12")
        << QString("Save_MixA_GainMLCL") << QString("1") << QByteArrayList{};
    // The two inputs have first bytes of their own, 81 and 82, and Dial is at 05 in both. The R75
    // keeps all its effect controls under 44.
    QTest::newRow("ZT40 fieldEffect Effect_Integration Input1Dial=1")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("Input1Dial") << QString("1") << QByteArrayList{"00 22 33 20 01 01 81 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration Input2Dial=2")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("Input2Dial") << QString("2") << QByteArrayList{"00 22 33 20 01 01 82 05 00 00 00 02 00 00 66 77"};
    // Level is at 01 and Dial at 05, so the names Input1Level and Input1Dial must not be mixed up.
    QTest::newRow("ZT40 fieldEffect Effect_Integration Input1Level=3")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("Input1Level") << QString("3") << QByteArrayList{"00 22 33 20 01 01 81 01 00 00 00 03 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration Input2Level=4")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("Input2Level") << QString("4") << QByteArrayList{"00 22 33 20 01 01 82 01 00 00 00 04 00 00 66 77"};
    // Address 83 holds the controls that are not tied to one input: mute at 03, slider at 01 and
    // process mode at 04.
    QTest::newRow("ZT40 fieldEffect Effect_Integration MuteFX=1")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("MuteFX")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 83 03 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration SliderFx=50")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("SliderFx")
        << QString("50") << QByteArrayList{"00 22 33 20 01 01 83 01 00 00 00 32 00 00 66 77"};
    // ProcessMode is a number here and not a name, so 2 is sent as 2.
    QTest::newRow("ZT40 fieldEffect Effect_Integration ProcessMode=2")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("ProcessMode") << QString("2") << QByteArrayList{"00 22 33 20 01 01 83 04 00 00 00 02 00 00 66 77"};
    // The delay group has the first byte 85, and its second bytes run from 02 to 08 in the order
    // of these rows.
    QTest::newRow("ZT40 fieldEffect Effect_Integration Delay=1")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Delay")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 85 02 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration Unit=1")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Unit")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 85 03 00 00 00 01 00 00 66 77"};
    // 250 is FA; the time is not scaled.
    QTest::newRow("ZT40 fieldEffect Effect_Integration Time=250")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Time")
        << QString("250") << QByteArrayList{"00 22 33 20 01 01 85 04 00 00 00 FA 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration BPM=120")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("BPM")
        << QString("120") << QByteArrayList{"00 22 33 20 01 01 85 05 00 00 00 78 00 00 66 77"};
    // The attribute is spelled BMPLineEdit and has to be matched that way. It has its own address,
    // 85 06, next to BPM at 85 05.
    QTest::newRow("ZT40 fieldEffect Effect_Integration BMPLineEdit=121")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("BMPLineEdit") << QString("121")
        << QByteArrayList{"00 22 33 20 01 01 85 06 00 00 00 79 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration Feedback=30")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Feedback")
        << QString("30") << QByteArrayList{"00 22 33 20 01 01 85 07 00 00 00 1E 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration Channel=2")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Channel")
        << QString("2") << QByteArrayList{"00 22 33 20 01 01 85 08 00 00 00 02 00 00 66 77"};
    // Not every attribute of the effect object reaches the device; this one has no entry and is
    // ignored.
    QTest::newRow("ZT40 fieldEffect Effect_Integration PingPong=1")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("PingPong")
        << QString("1") << QByteArrayList{};
    // Bypass as an attribute is unknown. The same word is valid as a value of ReverbType in the
    // next row.
    QTest::newRow("ZT40 fieldEffect Effect_Integration Bypass=1")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Bypass")
        << QString("1") << QByteArrayList{};
    // The numbers are those of the R75, from 1 for Bypass to 4 for HALL, at 86 01 instead of 44
    // 0B.
    QTest::newRow("ZT40 fieldEffect Effect_Integration ReverbType=Bypass")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("ReverbType") << QString("Bypass")
        << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration ReverbType=STUDIO")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("ReverbType") << QString("STUDIO")
        << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 02 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration ReverbType=LIVE")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("ReverbType") << QString("LIVE")
        << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 03 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration ReverbType=HALL")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("ReverbType") << QString("HALL")
        << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 04 00 00 66 77"};
    // A second spelling for the same number: Studio, Live and Hall are accepted next to the names
    // in capitals. The R75 refuses Hall.
    QTest::newRow("ZT40 fieldEffect Effect_Integration ReverbType=Studio")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("ReverbType") << QString("Studio")
        << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 02 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration ReverbType=Live")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("ReverbType") << QString("Live")
        << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 03 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration ReverbType=Hall")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("ReverbType") << QString("Hall")
        << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 04 00 00 66 77"};
    // The two spellings are separate table entries and not a comparison without case, so hall in
    // small letters is still unknown.
    QTest::newRow("ZT40 fieldEffect Effect_Integration ReverbType=hall")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("ReverbType") << QString("hall") << QByteArrayList{};
    // Room comes before DryWet here, at 02 and 03, while the R75 has DryWet first, at 08 and 09.
    QTest::newRow("ZT40 fieldEffect Effect_Integration Room=20")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Room")
        << QString("20") << QByteArrayList{"00 22 33 20 01 01 86 02 00 00 00 14 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration DryWet=40")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("DryWet")
        << QString("40") << QByteArrayList{"00 22 33 20 01 01 86 03 00 00 00 28 00 00 66 77"};
    QTest::newRow("ZT40 fieldEffect Effect_Integration Decay=60")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Decay")
        << QString("60") << QByteArrayList{"00 22 33 20 01 01 86 04 00 00 00 3C 00 00 66 77"};
    // Hundredths as on the R75, with the same value that shows a binary error: 0.58 must give 58
    // (3A) and not 57.
    QTest::newRow("ZT40 fieldEffect Effect_Integration Width=0.58")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Width")
        << QString("0.58") << QByteArrayList{"00 22 33 20 01 01 86 05 00 00 00 3A 00 00 66 77"};
    // A scaled value that is nan is ignored on this model too.
    QTest::newRow("ZT40 fieldEffect Effect_Integration Width=nan")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Width")
        << QString("nan") << QByteArrayList{};
    // The reverb settings belong to Effect_Integration here. The R75 accepts this row's object and
    // attribute.
    QTest::newRow("ZT40 fieldEffect Effect_Reverb Width=0.5")
        << ZT40 << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("0.5") << QByteArrayList{};
    // The loopback sides run from 91 to 98, where the R75 has 51 to 58. The source goes to the
    // left side.
    QTest::newRow("ZT40 fieldLoopback Loopback_LB12 AudioSource=Mix A")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("AudioSource")
        << QString("Mix A") << QByteArrayList{"00 22 33 20 01 01 91 02 00 00 00 01 00 00 66 77"};
    // The linear conversion is the one of the R75: 0 gives 2^25.
    QTest::newRow("ZT40 fieldLoopback Loopback_LB12 GAINLeft=0")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 91 03 02 00 00 00 00 00 66 77"};
    // The floor at -90 sends 0 here as well.
    QTest::newRow("ZT40 fieldLoopback Loopback_LB12 GAINRight=-90")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("GAINRight")
        << QString("-90") << QByteArrayList{"00 22 33 20 01 01 92 03 00 00 00 00 00 00 66 77"};
    // Playback 7/8 is entry 12, or 0C, the highest number these rows expect from this model's
    // source table.
    QTest::newRow("ZT40 fieldLoopback Loopback_LB34 AudioSource=Playback 7/8")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("AudioSource")
        << QString("Playback 7/8") << QByteArrayList{"00 22 33 20 01 01 93 02 00 00 00 0C 00 00 66 77"};
    // 2^25 * 10^(6 / 20), with the same bytes as on the R75.
    QTest::newRow("ZT40 fieldLoopback Loopback_LB34 GAINLeft=6")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("GAINLeft")
        << QString("6") << QByteArrayList{"00 22 33 20 01 01 93 03 03 FD 93 05 00 00 66 77"};
    // Just above the floor: about 1073, or 04 31.
    QTest::newRow("ZT40 fieldLoopback Loopback_LB34 GAINRight=-89.9")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("GAINRight")
        << QString("-89.9") << QByteArrayList{"00 22 33 20 01 01 94 03 00 00 04 31 00 00 66 77"};
    // OTG IN is 7 in this table and 11 on the R75, so source numbers cannot be carried from one
    // model to the other.
    QTest::newRow("ZT40 fieldLoopback Loopback_LB56 AudioSource=OTG IN")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("AudioSource")
        << QString("OTG IN") << QByteArrayList{"00 22 33 20 01 01 95 02 00 00 00 07 00 00 66 77"};
    QTest::newRow("ZT40 fieldLoopback Loopback_LB56 GAINLeft=0")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 95 03 02 00 00 00 00 00 66 77"};
    QTest::newRow("ZT40 fieldLoopback Loopback_LB56 GAINRight=0")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("GAINRight")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 96 03 02 00 00 00 00 00 66 77"};
    // A valid source on the R75, where it is 16, but unknown here. Unknown sources are sent as -1
    // on both models.
    QTest::newRow("ZT40 fieldLoopback Loopback_LB78 AudioSource=Playback 9/10")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("AudioSource")
        << QString("Playback 9/10") << QByteArrayList{"00 22 33 20 01 01 97 02 FF FF FF FF 00 00 66 77"};
    // FX is 8 here and 17 on the R75.
    QTest::newRow("ZT40 fieldLoopback Loopback_LB78 AudioSource=FX")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("AudioSource")
        << QString("FX") << QByteArrayList{"00 22 33 20 01 01 97 02 00 00 00 08 00 00 66 77"};
    QTest::newRow("ZT40 fieldLoopback Loopback_LB78 GAINLeft=0")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 97 03 02 00 00 00 00 00 66 77"};
    QTest::newRow("ZT40 fieldLoopback Loopback_LB78 GAINRight=0")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("GAINRight")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 98 03 02 00 00 00 00 00 66 77"};
    // The short loopback names with raw gains exist on the R75 alone.
    QTest::newRow("ZT40 fieldLoopback Loopback_A MUTE=1")
        << ZT40 << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_A") << QString("MUTE")
        << QString("1") << QByteArrayList{};
    // The source is written to the left side, 31. The R75 writes it to the right side of its
    // outputs.
    QTest::newRow("ZT40 fieldOutput Output_HP AudioSource=Mix B")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("AudioSource")
        << QString("Mix B") << QByteArrayList{"00 22 33 20 01 01 31 02 00 00 00 02 00 00 66 77"};
    // No step curve on this model: -12 is sent as -12, or FF FF FF F4.
    QTest::newRow("ZT40 fieldOutput Output_HP GAINLeft=-12")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("GAINLeft")
        << QString("-12") << QByteArrayList{"00 22 33 20 01 01 31 03 FF FF FF F4 00 00 66 77"};
    QTest::newRow("ZT40 fieldOutput Output_HP GAINRight=-12")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("GAINRight")
        << QString("-12") << QByteArrayList{"00 22 33 20 01 01 32 03 FF FF FF F4 00 00 66 77"};
    // As on the R75, the mute without a side queues the left and then the right report.
    QTest::newRow("ZT40 fieldOutput Output_HP MUTE=1")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTE")
        << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 31 04 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 32 04 00 00 00 01 00 00 66 77"};
    // Mute is a second spelling of MUTE for this output and queues the same two reports.
    QTest::newRow("ZT40 fieldOutput Output_HP Mute=1")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("Mute")
        << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 31 04 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 32 04 00 00 00 01 00 00 66 77"};
    // The second spelling passes 0 on to both sides as well; it is a switch and not a trigger.
    QTest::newRow("ZT40 fieldOutput Output_HP Mute=0")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("Mute")
        << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 31 04 00 00 00 00 00 00 66 77",
                          "00 22 33 20 01 01 32 04 00 00 00 00 00 00 66 77"};
    // The second spelling was not added for this output, so it is ignored here, although MUTE
    // works for it below.
    QTest::newRow("ZT40 fieldOutput Output_OTGOUT Mute=1 (no row)")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("Mute")
        << QString("1") << QByteArrayList{};
    // The names with a side queue one report each, at the addresses that MUTE writes together.
    QTest::newRow("ZT40 fieldOutput Output_HP MUTELeft=1")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTELeft")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 31 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldOutput Output_HP MUTERight=1")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTERight")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 32 04 00 00 00 01 00 00 66 77"};
    // Fractions are accepted and cut toward zero: -20.5 becomes -20, or FF FF FF EC. Rounding down
    // would give -21, and an integer parse would give 0.
    QTest::newRow("ZT40 fieldOutput Output_HP GAINLeft=-20.5 truncates")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("GAINLeft")
        << QString("-20.5") << QByteArrayList{"00 22 33 20 01 01 31 03 FF FF FF EC 00 00 66 77"};
    // Between -1 and 0 the result is 0, with no sign left over. This is the right side of the
    // second output, 34.
    QTest::newRow("ZT40 fieldOutput Output_OTGOUT GAINRight=-0.5 truncates")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("GAINRight")
        << QString("-0.5") << QByteArrayList{"00 22 33 20 01 01 34 03 00 00 00 00 00 00 66 77"};
    // This table has single inputs: IN 1 is 4. The R75 rows use the pair IN 1+2.
    QTest::newRow("ZT40 fieldOutput Output_OTGOUT AudioSource=IN 1")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("AudioSource")
        << QString("IN 1") << QByteArrayList{"00 22 33 20 01 01 33 02 00 00 00 04 00 00 66 77"};
    // The mixes end at D here, so Mix E is an unknown source and is sent as -1.
    QTest::newRow("ZT40 fieldOutput Output_OTGOUT AudioSource=Mix E")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("AudioSource")
        << QString("Mix E") << QByteArrayList{"00 22 33 20 01 01 33 02 FF FF FF FF 00 00 66 77"};
    QTest::newRow("ZT40 fieldOutput Output_OTGOUT GAINLeft=3")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("GAINLeft")
        << QString("3") << QByteArrayList{"00 22 33 20 01 01 33 03 00 00 00 03 00 00 66 77"};
    QTest::newRow("ZT40 fieldOutput Output_OTGOUT GAINRight=3")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("GAINRight")
        << QString("3") << QByteArrayList{"00 22 33 20 01 01 34 03 00 00 00 03 00 00 66 77"};
    // The second output queues its reports in the same order, 33 before 34.
    QTest::newRow("ZT40 fieldOutput Output_OTGOUT MUTE=1")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTE")
        << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 33 04 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 34 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 fieldOutput Output_OTGOUT MUTELeft=0")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTELeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 33 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("ZT40 fieldOutput Output_OTGOUT MUTERight=0")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTERight")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 34 04 00 00 00 00 00 00 66 77"};
    // The prefix test also has to cover names that would queue two reports.
    QTest::newRow("ZT40 fieldOutput Output_HP Save_MUTE=1")
        << ZT40 << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("Save_MUTE")
        << QString("1") << QByteArrayList{};
    // The headphone equalizer as a whole is 6B here and AB on the R75.
    QTest::newRow("ZT40 Equalizer EQ_HP Switch=1")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 6B 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 Equalizer EQ_HP GainInputLeft=-4")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("GainInputLeft")
        << QString("-4") << QByteArrayList{"00 22 33 20 01 01 6B 11 FF FF FF FC 00 00 66 77"};
    // Both headphone gains are written, with the conversion of Output_HP on this model: -7.9 is
    // cut to -7, or FF FF FF F9, and no step curve is used.
    QTest::newRow("ZT40 Equalizer EQ_HP GainOutputLeft=-7.9")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("GainOutputLeft")
        << QString("-7.9")
        << QByteArrayList{"00 22 33 20 01 01 31 03 FF FF FF F9 00 00 66 77",
                          "00 22 33 20 01 01 32 03 FF FF FF F9 00 00 66 77"};
    QTest::newRow("ZT40 Equalizer EQ_IN1 Switch=1")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 5B 07 00 00 00 01 00 00 66 77"};
    // One report with the plain number. The R75 sends the linear factor first and so queues two
    // for the same change.
    QTest::newRow("ZT40 Equalizer EQ_IN1 Gain=-3")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1") << QString("Gain") << QString("-3")
        << QByteArrayList{"00 22 33 20 01 01 5B 06 FF FF FF FD 00 00 66 77"};
    // The second input adds 8 to the second byte: the switch moves from 07 to 0F, and the gain in
    // the next row from 06 to 0E.
    QTest::newRow("ZT40 Equalizer EQ_IN2 Switch=1")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 5B 0F 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 Equalizer EQ_IN2 Gain=2")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2") << QString("Gain") << QString("2")
        << QByteArrayList{"00 22 33 20 01 01 5B 0E 00 00 00 02 00 00 66 77"};
    // Type is shifted by one as on the R75, but the two reports are 8 apart in the second byte, 02
    // and 0A, where the R75 has a distance of 5.
    QTest::newRow("ZT40 Equalizer EQ_HP@1 Type=0")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@1") << QString("Type") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 61 02 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 61 0A 00 00 00 01 00 00 66 77"};
    // Band ten gives 6A, one below the address of the whole equalizer.
    QTest::newRow("ZT40 Equalizer EQ_HP@10 Switch=1")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@10") << QString("Switch")
        << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 6A 01 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 6A 09 00 00 00 01 00 00 66 77"};
    // 0.1006 gives 1006 (03 EE) in both reports, at 05 and 05 + 8, which is 0D.
    QTest::newRow("ZT40 Equalizer EQ_HP@4 Q=0.1006")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@4") << QString("Q")
        << QString("0.1006")
        << QByteArrayList{"00 22 33 20 01 01 64 05 00 00 03 EE 00 00 66 77",
                          "00 22 33 20 01 01 64 0D 00 00 03 EE 00 00 66 77"};
    // Tenths again: 1.5 becomes 15, or 0F. The inputs' bands start at 51 here.
    QTest::newRow("ZT40 Equalizer EQ_IN1@2 Gain=1.5")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@2") << QString("Gain")
        << QString("1.5") << QByteArrayList{"00 22 33 20 01 01 52 03 00 00 00 0F 00 00 66 77"};
    // 125.9 is cut to 125, or 7D, not rounded to 126.
    QTest::newRow("ZT40 Equalizer EQ_IN1@3 Freq=125.9")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@3") << QString("Freq")
        << QString("125.9") << QByteArrayList{"00 22 33 20 01 01 53 04 00 00 00 7D 00 00 66 77"};
    // The second input's gain is at 03 + 8, which is 0B; the value is -45.
    QTest::newRow("ZT40 Equalizer EQ_IN2@3 Gain=-4.5")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@3") << QString("Gain")
        << QString("-4.5") << QByteArrayList{"00 22 33 20 01 01 53 0B FF FF FF D3 00 00 66 77"};
    QTest::newRow("ZT40 Equalizer EQ_IN2@4 Q=0.707")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@4") << QString("Q")
        << QString("0.707") << QByteArrayList{"00 22 33 20 01 01 54 0D 00 00 1B 9E 00 00 66 77"};
    // A negative fraction is cut to 0 and still sent. Frequencies are not limited to positive
    // numbers before the conversion.
    QTest::newRow("ZT40 Equalizer EQ_IN2@1 Freq=-0.5")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@1") << QString("Freq")
        << QString("-0.5") << QByteArrayList{"00 22 33 20 01 01 51 0C 00 00 00 00 00 00 66 77"};
    // Band numbers start at 1. Band 0 would compute to 50, below the first band, so the lower
    // limit is checked as well as the upper one.
    QTest::newRow("ZT40 Equalizer EQ_IN2@0 Gain=1")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@0") << QString("Gain") << QString("1")
        << QByteArrayList{};
    // A third input does not exist, whatever the band.
    QTest::newRow("ZT40 Equalizer EQ_IN3@1 Gain=1")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN3@1") << QString("Gain") << QString("1")
        << QByteArrayList{};
    // A valid band with an unknown attribute queues nothing.
    QTest::newRow("ZT40 Equalizer EQ_IN1@1 Slope=1")
        << ZT40 << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@1") << QString("Slope")
        << QString("1") << QByteArrayList{};
    // The compressors are told apart by object name, 73 for the first input and 74 for the second.
    // Switch is inverted as on the R75.
    QTest::newRow("ZT40 Compressor Compressor_IN1 Switch=1")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Switch")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 73 01 00 00 00 00 00 00 66 77"};
    QTest::newRow("ZT40 Compressor Compressor_IN1 Threshold=-18")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Threshold")
        << QString("-18") << QByteArrayList{"00 22 33 20 01 01 73 02 FF FF FF EE 00 00 66 77"};
    // A whole ratio is scaled as well: 4 becomes 40, or 28.
    QTest::newRow("ZT40 Compressor Compressor_IN1 Ratio=4")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Ratio")
        << QString("4") << QByteArrayList{"00 22 33 20 01 01 73 03 00 00 00 28 00 00 66 77"};
    QTest::newRow("ZT40 Compressor Compressor_IN1 Attack=1")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Attack")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 73 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 Compressor Compressor_IN1 Release=2")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Release")
        << QString("2") << QByteArrayList{"00 22 33 20 01 01 73 05 00 00 00 02 00 00 66 77"};
    QTest::newRow("ZT40 Compressor Compressor_IN1 Gain=3")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Gain")
        << QString("3") << QByteArrayList{"00 22 33 20 01 01 73 06 00 00 00 03 00 00 66 77"};
    // Not inverted, although it is a switch next to an inverted one.
    QTest::newRow("ZT40 Compressor Compressor_IN1 GainAuto=1")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("GainAuto")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 73 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 Compressor Compressor_IN1 Mix=80")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Mix")
        << QString("80") << QByteArrayList{"00 22 33 20 01 01 73 08 00 00 00 50 00 00 66 77"};
    // The second compressor inverts its switch too: 0 sends 1.
    QTest::newRow("ZT40 Compressor Compressor_IN2 Switch=0")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN2") << QString("Switch")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 74 01 00 00 00 01 00 00 66 77"};
    // The same scale in tenths for the second compressor: 2.5 becomes 25 (19).
    QTest::newRow("ZT40 Compressor Compressor_IN2 Ratio=2.5")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN2") << QString("Ratio")
        << QString("2.5") << QByteArrayList{"00 22 33 20 01 01 74 03 00 00 00 19 00 00 66 77"};
    QTest::newRow("ZT40 Compressor Compressor_IN2 Mix=100")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN2") << QString("Mix")
        << QString("100") << QByteArrayList{"00 22 33 20 01 01 74 08 00 00 00 64 00 00 66 77"};
    // The bare name works on the R75, which ignores the object. Here it names neither input and
    // queues nothing.
    QTest::newRow("ZT40 Compressor Compressor Switch=1")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Switch")
        << QString("1") << QByteArrayList{};
    // The prefix is ignored with a valid compressor name.
    QTest::newRow("ZT40 Compressor Compressor_IN1 Save_Ratio=4")
        << ZT40 << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Save_Ratio")
        << QString("4") << QByteArrayList{};
    // The expander has the control layout of the compressor under 75 and 76, including the
    // inverted switch.
    QTest::newRow("ZT40 Expander Expander_IN1 Switch=1")
        << ZT40 << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN1") << QString("Switch")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 75 01 00 00 00 00 00 00 66 77"};
    // Tenths, as for the compressor: 1.5 becomes 15.
    QTest::newRow("ZT40 Expander Expander_IN1 Ratio=1.5")
        << ZT40 << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN1") << QString("Ratio")
        << QString("1.5") << QByteArrayList{"00 22 33 20 01 01 75 03 00 00 00 0F 00 00 66 77"};
    QTest::newRow("ZT40 Expander Expander_IN2 Threshold=-50")
        << ZT40 << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN2") << QString("Threshold")
        << QString("-50") << QByteArrayList{"00 22 33 20 01 01 76 02 FF FF FF CE 00 00 66 77"};
    // GainAuto passes 0 on as 0, so the inversion stays with Switch.
    QTest::newRow("ZT40 Expander Expander_IN2 GainAuto=0")
        << ZT40 << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN2") << QString("GainAuto")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 76 07 00 00 00 00 00 00 66 77"};
    QTest::newRow("ZT40 Expander Expander_IN2 Attack=7")
        << ZT40 << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN2") << QString("Attack")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 76 04 00 00 00 07 00 00 66 77"};
    QTest::newRow("ZT40 Expander Expander_IN2 Release=8")
        << ZT40 << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN2") << QString("Release")
        << QString("8") << QByteArrayList{"00 22 33 20 01 01 76 05 00 00 00 08 00 00 66 77"};
    QTest::newRow("ZT40 Expander Expander_IN2 Gain=9")
        << ZT40 << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN2") << QString("Gain")
        << QString("9") << QByteArrayList{"00 22 33 20 01 01 76 06 00 00 00 09 00 00 66 77"};
    QTest::newRow("ZT40 Expander Expander_IN1 Mix=10")
        << ZT40 << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN1") << QString("Mix")
        << QString("10") << QByteArrayList{"00 22 33 20 01 01 75 08 00 00 00 0A 00 00 66 77"};
    // Only the inputs 1 and 2 have an expander; a third name must not be turned into the next
    // address, 77, which belongs to the ducking controls.
    QTest::newRow("ZT40 Expander Expander_IN3 Switch=1")
        << ZT40 << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN3") << QString("Switch")
        << QString("1") << QByteArrayList{};
    QTest::newRow("ZT40 Denoise Denoise_IN1 NoiseReduction=30")
        << ZT40 << QByteArray("in_Denoise_attributeChanged") << QString("Denoise_IN1") << QString("NoiseReduction")
        << QString("30") << QByteArrayList{"00 22 33 20 01 01 71 02 00 00 00 1E 00 00 66 77"};
    // This switch is not inverted: 1 sends 1, unlike the compressor and the expander.
    QTest::newRow("ZT40 Denoise Denoise_IN1 Switch=1")
        << ZT40 << QByteArray("in_Denoise_attributeChanged") << QString("Denoise_IN1") << QString("Switch")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 71 03 00 00 00 01 00 00 66 77"};
    // The second input differs in the first byte alone, 72 instead of 71.
    QTest::newRow("ZT40 Denoise Denoise_IN2 NoiseReduction=31")
        << ZT40 << QByteArray("in_Denoise_attributeChanged") << QString("Denoise_IN2") << QString("NoiseReduction")
        << QString("31") << QByteArrayList{"00 22 33 20 01 01 72 02 00 00 00 1F 00 00 66 77"};
    // Off is sent as 0, which confirms the missing inversion from the other side.
    QTest::newRow("ZT40 Denoise Denoise_IN2 Switch=0")
        << ZT40 << QByteArray("in_Denoise_attributeChanged") << QString("Denoise_IN2") << QString("Switch")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 72 03 00 00 00 00 00 00 66 77"};
    QTest::newRow("ZT40 Denoise Denoise_IN2 Save_Switch=0")
        << ZT40 << QByteArray("in_Denoise_attributeChanged") << QString("Denoise_IN2") << QString("Save_Switch")
        << QString("0") << QByteArrayList{};
    // The numbers follow the R75 ducking rows from 01 to 06, under 77 instead of 43.
    QTest::newRow("ZT40 Ducking Ducking Threshold=-30")
        << ZT40 << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("Threshold")
        << QString("-30") << QByteArrayList{"00 22 33 20 01 01 77 01 FF FF FF E2 00 00 66 77"};
    QTest::newRow("ZT40 Ducking Ducking Attack=10")
        << ZT40 << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("Attack") << QString("10")
        << QByteArrayList{"00 22 33 20 01 01 77 02 00 00 00 0A 00 00 66 77"};
    QTest::newRow("ZT40 Ducking Ducking Reduction=12")
        << ZT40 << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("Reduction")
        << QString("12") << QByteArrayList{"00 22 33 20 01 01 77 03 00 00 00 0C 00 00 66 77"};
    QTest::newRow("ZT40 Ducking Ducking Release=200")
        << ZT40 << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("Release")
        << QString("200") << QByteArrayList{"00 22 33 20 01 01 77 04 00 00 00 C8 00 00 66 77"};
    QTest::newRow("ZT40 Ducking Ducking MapIN1=1")
        << ZT40 << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("MapIN1") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 77 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("ZT40 Ducking Ducking MapIN2=2")
        << ZT40 << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("MapIN2") << QString("2")
        << QByteArrayList{"00 22 33 20 01 01 77 06 00 00 00 02 00 00 66 77"};
    // Each input has a switch of its own. Just this attribute and the next one carry an input in
    // their name and have the second byte 07.
    QTest::newRow("ZT40 Ducking Ducking DuckingSwitchIN1=1")
        << ZT40 << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("DuckingSwitchIN1")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 77 07 00 00 00 01 00 00 66 77"};
    // The second switch keeps the byte 07 and moves to the first byte 78, where the other ducking
    // controls stay on 77.
    QTest::newRow("ZT40 Ducking Ducking DuckingSwitchIN2=1")
        << ZT40 << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("DuckingSwitchIN2")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 78 07 00 00 00 01 00 00 66 77"};
    // The single switch of the R75 is unknown here, because this model needs to know which input
    // is meant.
    QTest::newRow("ZT40 Ducking Ducking DuckingSwitch=1")
        << ZT40 << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("DuckingSwitch")
        << QString("1") << QByteArrayList{};
    // The input belongs in the attribute and not in the object name: Ducking_IN1 is no known
    // object.
    QTest::newRow("ZT40 Ducking Ducking_IN1 Threshold=-30")
        << ZT40 << QByteArray("in_Ducking_attributeChanged") << QString("Ducking_IN1") << QString("Threshold")
        << QString("-30") << QByteArrayList{};
}

// Checks one row: it converts the expected text, creates the device, calls the slot and compares
// the whole queue. The order, the number and the content of the reports all have to agree.
void TstDeviceMaps::frames()
{
    QFETCH(int, model);
    QFETCH(QByteArray, slot);
    QFETCH(QString, objectName);
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(QByteArrayList, expected);

    const QByteArrayList expectedReports = reports(expected);
    // Guards the table itself. A missing or mistyped digit changes the length of the converted
    // report, and this check then points at the row's text instead of leaving a puzzling
    // difference in the comparison below. An empty list skips the loop.
    for (const QByteArray& report : expectedReports) {
        QCOMPARE(report.size(), 16);
    }
    std::unique_ptr<DeviceType1> device = makeDevice(model);
    // Must be true even for rows that expect no report: the slot has to exist and run, and
    // ignoring the value is its own decision.
    QVERIFY(invoke(device.get(), slot.constData(), objectName, attribute, value));
    // Comparing the complete list also catches extra reports, such as a second one for the right
    // side where a single one is due.
    QCOMPARE(device->sender().pending(), expectedReports);
}

// One row per model, with the declared slots in order and the reports expected from the three
// calls that models() makes.
void TstDeviceMaps::models_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QStringList>("slotNames");
    // Four reports for three calls, since the mute in the middle queues one for each side.
    QTest::addColumn<QByteArrayList>("callOrder");

    // Ten slots. The controls that have no slot of their own on this model go through
    // in_Others_attributeChanged, which the ZT40 does not have.
    QTest::newRow("R75") << R75
                         << QStringList({"in_fieldSystem_attributeChanged", "in_fieldHead_attributeChanged",
                                         "in_fieldInput_attributeChanged", "in_fieldMixer_attributeChanged",
                                         "in_fieldEffect_attributeChanged", "in_fieldLoopback_attributeChanged",
                                         "in_fieldOutput_attributeChanged", "in_Others_attributeChanged",
                                         "in_Equalizer_attributeChanged", "in_Compressor_attributeChanged"})
                         << QByteArrayList({"00 22 33 20 01 01 11 01 00 00 00 01 00 00 66 77",
                                            "00 22 33 20 01 01 63 04 00 00 00 01 00 00 66 77",
                                            "00 22 33 20 01 01 64 04 00 00 00 01 00 00 66 77",
                                            "00 22 33 20 01 01 11 24 00 00 00 01 00 00 66 77"});
    // Twelve slots: in_Others_attributeChanged is absent, and Expander, Denoise and Ducking have
    // their own. The expected reports differ from the R75 in the addresses of the output and of
    // HeartBeat.
    QTest::newRow("ZT40") << ZT40
                          << QStringList({"in_fieldSystem_attributeChanged", "in_fieldHead_attributeChanged",
                                          "in_fieldInput_attributeChanged", "in_fieldMixer_attributeChanged",
                                          "in_fieldEffect_attributeChanged", "in_fieldLoopback_attributeChanged",
                                          "in_fieldOutput_attributeChanged", "in_Equalizer_attributeChanged",
                                          "in_Compressor_attributeChanged", "in_Expander_attributeChanged",
                                          "in_Denoise_attributeChanged", "in_Ducking_attributeChanged"})
                          << QByteArrayList({"00 22 33 20 01 01 11 01 00 00 00 01 00 00 66 77",
                                             "00 22 33 20 01 01 31 04 00 00 00 01 00 00 66 77",
                                             "00 22 33 20 01 01 32 04 00 00 00 01 00 00 66 77",
                                             "00 22 33 20 01 01 11 0B 00 00 00 01 00 00 66 77"});
}

// Checks what belongs to a model as a whole: its constants, its state after construction, the
// slots it offers and the order of its queue.
void TstDeviceMaps::models()
{
    QFETCH(int, model);
    QFETCH(QStringList, slotNames);
    QFETCH(QByteArrayList, callOrder);

    std::unique_ptr<DeviceType1> device = makeDevice(model);
    // Both rows are held to the same two numbers, so these numbers cannot tell the models apart.
    QCOMPARE(device->vid(), 0x152A);
    QCOMPARE(device->pid(), 0x875C);
    // Compared as text without separators, and equal for both models.
    QCOMPARE(device->firmwareVersionThreshold(), QString("7402333622"));
    // Construction alone must not queue anything; otherwise the comparisons in frames() would see
    // reports that no slot call caused.
    QVERIFY(device->sender().pending().isEmpty());
    // The thread must not be running after construction, because a running one could take reports
    // out of the queue before the test reads them.
    QVERIFY(!device->isRunning());

    const QMetaObject* meta = device->metaObject();
    QStringList names;
    // Starting at methodOffset() leaves out what the base classes declare, so the list holds the
    // slots of the concrete class alone, in the order of their declaration.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public) {
            // invoke() passes three QString arguments, so a public slot with other parameters
            // could not be called by it. Non-public slots and other kinds of methods are skipped
            // by the condition above.
            QCOMPARE(method.parameterTypes(), QByteArrayList({"QString", "QString", "QString"}));
            names.append(QString::fromLatin1(method.name()));
        }
    }
    // A list comparison, so a slot that was added, removed, renamed or moved fails here until the
    // table is updated with it.
    QCOMPARE(names, slotNames);

    // The three calls go to one device without reading the queue in between: a single report, then
    // a pair, then a single one.
    QVERIFY(invoke(device.get(), "in_fieldSystem_attributeChanged", "MainWindow", "Auth", "1"));
    QVERIFY(invoke(device.get(), "in_fieldOutput_attributeChanged", "Output_HP", "MUTE", "1"));
    QVERIFY(invoke(device.get(), "in_fieldSystem_attributeChanged", "MainWindow", "HeartBeat", "1"));
    // First in, first out: the pair stays together between the two single reports, and no report
    // replaces or overtakes an earlier one.
    QCOMPARE(device->sender().pending(), reports(callOrder));
}

DECKHAND_TEST_GUILESS_MAIN(TstDeviceMaps)

#include "tst_DeviceMaps.moc"
