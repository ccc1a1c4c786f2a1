/*
 * Pins down the bytes that DeviceR75 queues when one of its attribute slots is called with an
 * object name, an attribute and a value. A table of rows feeds one data-driven test, which calls
 * the slot by name on a fresh device and compares the whole pending queue with the expected
 * reports; an empty list means that nothing may be queued. Separate tests cover the model
 * constants, the set and order of the public slots, and the order of reports across several calls
 * on one device. The rows name slots as strings, so the slot test and the table have to change
 * together when a slot is renamed.
 */
#include "support/TestMain.h"

#include "device/DeviceR75.h"

#include <QByteArrayList>
#include <QMetaMethod>

// Golden frames of the R75 address map: every row of every table, one row per conversion kind, the
// two-frame, inverted, name-table and dropped cases. The expected output reports are literal bytes.
// No thread runs: the slots only queue their reports, and the queue is read back.
class TstDeviceR75Map : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with frames() through the _data suffix and runs it first, so renaming one
    // without the other leaves frames() without its rows.
    void frames_data();
    // Runs once per row with a device of its own, so a row can't be affected by reports that an
    // earlier row left in a queue.
    void frames();
    void modelConstants();
    // The rows reach the slots by string, which the compiler can't check; this test ties those
    // strings to the real signatures.
    void slotsInDeclarationOrder();
    // Uses a single device for several calls, which the one-call rows of frames() can't do.
    void reportsQueueInCallOrder();
};

// An expected report has 16 bytes. Counted from zero, bytes 0 to 5 and 12 to 15 are the same in
// all rows; bytes 6 and 7 are the address chosen by object and attribute, and bytes 8 to 11 hold
// the converted value as a big-endian two's-complement 32-bit number. For example, "21 04 00 00 00
// 0C" in the middle of a frame is address 21 04 with the value 12. A new row only has to fill in
// these six bytes.
void TstDeviceR75Map::frames_data()
{
    // Cells are matched to columns by position and their types are checked at run time, so a row
    // must stream slot, object name, attribute, value and expected reports in this order. The slot
    // cell is wrapped in QByteArray because a bare literal would be streamed as a QString and not
    // fit the column.
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    // A list, because a call may queue no report, one or two. The order inside the list matters,
    // as it is compared with the queue element by element.
    QTest::addColumn<QByteArrayList>("expected");

    // The tag repeats slot, object, attribute and value, so a failure in the log identifies its
    // input without a look at the table. Keep tags distinct when adding rows.
    QTest::newRow("fieldSystem MainWindow Auth=1")
        << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("Auth") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 11 01 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldSystem MainWindow HeartBeat=1")
        << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("HeartBeat")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 24 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldSystem MainWindow NeedSync=1")
        << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("NeedSync") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 11 26 00 00 00 01 00 00 66 77"};
    // Attributes that start with "Save_" queue nothing, even where the rest of the name is mapped:
    // Auth sends a report two rows up from here, Save_Auth does not. The same rule is checked
    // again below for the input, mixer, Others, equalizer and compressor slots.
    QTest::newRow("fieldSystem MainWindow Save_Auth=1")
        << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("Save_Auth")
        << QString("1") << QByteArrayList{};
    // Object names have to match in full. A lookup by prefix would accept "MainWindowX" as
    // "MainWindow" and fail here.
    QTest::newRow("fieldSystem MainWindowX Auth=1")
        << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindowX") << QString("Auth") << QString("1")
        << QByteArrayList{};
    // Attribute names are case-sensitive: "auth" finds no entry although "Auth" does.
    QTest::newRow("fieldSystem MainWindow auth=1")
        << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("auth") << QString("1")
        << QByteArrayList{};
    QTest::newRow("fieldHead WorkspaceDownload Clicked=3")
        << QByteArray("in_fieldHead_attributeChanged") << QString("WorkspaceDownload") << QString("Clicked")
        << QString("3") << QByteArrayList{"00 22 33 20 01 01 11 05 00 00 00 03 00 00 66 77"};
    // Text that is no number becomes 0 and the report is still queued, which is what
    // QString::toInt yields for unparsable text. Dropping the call would fail this row; compare
    // the name tables below, where an unknown text does queue nothing.
    QTest::newRow("fieldHead WorkspaceDownload Clicked=x")
        << QByteArray("in_fieldHead_attributeChanged") << QString("WorkspaceDownload") << QString("Clicked")
        << QString("x") << QByteArrayList{"00 22 33 20 01 01 11 05 00 00 00 00 00 00 66 77"};
    // Each slot has its own set of accepted objects. This very object, attribute and value is
    // mapped by in_Others_attributeChanged to address 11 04, but has to be ignored when it arrives
    // through the head slot.
    QTest::newRow("fieldHead SettingsDevice Brightness=Dim")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Dim") << QByteArrayList{};
    // MIC is converted through a name table and not parsed as a number: Mic1 gives 1, Mic35 gives
    // 2 and MicHP gives 3. The digits in the name play no part, as Mic35 shows.
    QTest::newRow("fieldInput Input_IN1 MIC=Mic1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MIC") << QString("Mic1")
        << QByteArrayList{"00 22 33 20 01 01 21 02 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN1 MIC=Mic35")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MIC") << QString("Mic35")
        << QByteArrayList{"00 22 33 20 01 01 21 02 00 00 00 02 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN1 MIC=MicHP")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MIC") << QString("MicHP")
        << QByteArrayList{"00 22 33 20 01 01 21 02 00 00 00 03 00 00 66 77"};
    // A name missing from the MIC table drops the call. Parsing it as a number would give 0 and
    // queue a report, so the two conversions must not be swapped.
    QTest::newRow("fieldInput Input_IN1 MIC=XLR")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MIC") << QString("XLR")
        << QByteArrayList{};
    QTest::newRow("fieldInput Input_IN1 48V=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("48V") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 21 03 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN1 GAIN=12")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("GAIN") << QString("12")
        << QByteArrayList{"00 22 33 20 01 01 21 04 00 00 00 0C 00 00 66 77"};
    // Negative integers go out in two's complement over four bytes: -90 is 0xFFFFFFA6, since 256 -
    // 90 = 166 = 0xA6 in the lowest byte and the borrow fills the upper three with FF.
    QTest::newRow("fieldInput Input_IN1 GAIN=-90")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("GAIN") << QString("-90")
        << QByteArrayList{"00 22 33 20 01 01 21 04 FF FF FF A6 00 00 66 77"};
    // GAIN on Input_IN1 takes whole numbers only. "12.5" isn't read as 12 but fails to parse and
    // yields 0, so a switch to a floating-point parse with truncation would change this report to
    // 0C.
    QTest::newRow("fieldInput Input_IN1 GAIN=12.5")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("GAIN") << QString("12.5")
        << QByteArrayList{"00 22 33 20 01 01 21 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN1 Save_GAIN=12")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("Save_GAIN") << QString("12")
        << QByteArrayList{};
    QTest::newRow("fieldInput Input_IN1 MUTE=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 21 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN1 ANTI=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("ANTI") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 21 0A 00 00 00 01 00 00 66 77"};
    // Input_IN2 keeps the second address byte of Input_IN1 for the same attribute (03, 04, 05 and
    // 0A) and differs in the first, 22 instead of 21.
    QTest::newRow("fieldInput Input_IN2 48V=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("48V") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 22 03 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN2 GAIN=33")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("GAIN") << QString("33")
        << QByteArrayList{"00 22 33 20 01 01 22 04 00 00 00 21 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN2 MUTE=0")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MUTE") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 22 05 00 00 00 00 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN2 ANTI=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("ANTI") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 22 0A 00 00 00 01 00 00 66 77"};
    // MIC is mapped for Input_IN1 only, so the value being a valid table name doesn't help here.
    QTest::newRow("fieldInput Input_IN2 MIC=Mic1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MIC") << QString("Mic1")
        << QByteArrayList{};
    // GAIN on Input_AUX is not sent as it stands but goes through a curve with three slopes, and
    // the rows sit at its ends and bends. From 9 down to -10 the result falls by 2 per unit: 9
    // gives 99 (0x63), 0 gives 99 - 18 = 81 (0x51) and -10 gives 99 - 38 = 61 (0x3D).
    QTest::newRow("fieldInput Input_AUX GAIN=9")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN") << QString("9")
        << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 63 00 00 66 77"};
    QTest::newRow("fieldInput Input_AUX GAIN=0")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 51 00 00 66 77"};
    QTest::newRow("fieldInput Input_AUX GAIN=-10")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN") << QString("-10")
        << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 3D 00 00 66 77"};
    // Half a unit past the bend at -10. The slope is now 1 per unit, so the result lies between 61
    // and 60 and is cut to 60 (0x3C). Unlike GAIN on Input_IN1, a fraction is understood here.
    QTest::newRow("fieldInput Input_AUX GAIN=-10.5")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN") << QString("-10.5")
        << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 3C 00 00 66 77"};
    // End of the middle section: 42 units below -10 at 1 per unit gives 61 - 42 = 19 (0x13).
    QTest::newRow("fieldInput Input_AUX GAIN=-52")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN") << QString("-52")
        << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 13 00 00 66 77"};
    // Below -52 the slope halves. One unit down is 19 - 0.5 = 18.5, sent as 18 (0x12), so the
    // fraction is dropped and not rounded up.
    QTest::newRow("fieldInput Input_AUX GAIN=-53")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN") << QString("-53")
        << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 12 00 00 66 77"};
    // The last input in these rows that still gives a non-zero result: 36 units below -52 at half
    // a step each is 19 - 18 = 1.
    QTest::newRow("fieldInput Input_AUX GAIN=-88")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN") << QString("-88")
        << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 01 00 00 66 77"};
    // Just past -88 the result is 0, which together with the row before fixes where the curve
    // reaches its floor.
    QTest::newRow("fieldInput Input_AUX GAIN=-88.5")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN") << QString("-88.5")
        << QByteArrayList{"00 22 33 20 01 01 23 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("fieldInput Input_AUX GAIN=nan")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("GAIN") << QString("nan")
        << QByteArrayList{};
    QTest::newRow("fieldInput Input_AUX MUTE=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 23 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_AUX ANTI=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX") << QString("ANTI") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 23 0A 00 00 00 01 00 00 66 77"};
    // Input_BT uses a second curve that tops out at 0 and not at 9: 0 gives 99 (0x63), while the
    // same value on Input_AUX gives 81. The two curves can't be shared between the objects.
    QTest::newRow("fieldInput Input_BT GAIN=0")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("GAIN") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 25 04 00 00 00 63 00 00 66 77"};
    // Between 0 and -10 this curve falls by 2 per unit, so half units are still distinct: -9.5
    // gives 99 - 19 = 80 (0x50).
    QTest::newRow("fieldInput Input_BT GAIN=-9.5")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("GAIN") << QString("-9.5")
        << QByteArrayList{"00 22 33 20 01 01 25 04 00 00 00 50 00 00 66 77"};
    // The bend of the second curve: 99 - 20 = 79 (0x4F). Below this point the slope is 1 per unit.
    QTest::newRow("fieldInput Input_BT GAIN=-10")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("GAIN") << QString("-10")
        << QByteArrayList{"00 22 33 20 01 01 25 04 00 00 00 4F 00 00 66 77"};
    // 78 units below the bend at 1 per unit gives 79 - 78 = 1, so this curve has two slopes where
    // the one for Input_AUX has three.
    QTest::newRow("fieldInput Input_BT GAIN=-88")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("GAIN") << QString("-88")
        << QByteArrayList{"00 22 33 20 01 01 25 04 00 00 00 01 00 00 66 77"};
    // One unit further the result reaches 0, the floor of the curve.
    QTest::newRow("fieldInput Input_BT GAIN=-89")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("GAIN") << QString("-89")
        << QByteArrayList{"00 22 33 20 01 01 25 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("fieldInput Input_BT MUTE=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 25 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_BT ANTI=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_BT") << QString("ANTI") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 25 0A 00 00 00 01 00 00 66 77"};
    // Input_OTGIN follows the same curve as Input_BT: -3 gives 99 - 6 = 93 (0x5D). On the curve of
    // Input_AUX it would be 99 - 24 = 75.
    QTest::newRow("fieldInput Input_OTGIN GAIN=-3")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("GAIN") << QString("-3")
        << QByteArrayList{"00 22 33 20 01 01 27 04 00 00 00 5D 00 00 66 77"};
    QTest::newRow("fieldInput Input_OTGIN MUTE=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 27 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_OTGIN ANTI=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("ANTI") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 27 0A 00 00 00 01 00 00 66 77"};
    // The mixer slot knows a Mixer_FX, but the input slot has no Input_FX, so nothing is queued.
    QTest::newRow("fieldInput Input_FX GAIN=1") << QByteArray("in_fieldInput_attributeChanged") << QString("Input_FX")
                                                << QString("GAIN") << QString("1") << QByteArrayList{};
    // A mixer address is put together from two independent choices. The first byte follows the mix
    // letter and ML or MR: MixA is 31 or 32, MixB 33 or 34. The second follows the object and CL
    // or CR, with the CR number one above the CL number. Here MixB with MR gives 34, and
    // Mixer_IN12 with CR gives 0A. The value is a plain integer: 33554432 is 0x02000000.
    QTest::newRow("fieldMixer Mixer_IN12 MixB_GainMRCR=33554432")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("MixB_GainMRCR")
        << QString("33554432") << QByteArrayList{"00 22 33 20 01 01 34 0A 02 00 00 00 00 00 66 77"};
    // Mixer_PB12 has the lowest second bytes, 01 for CL and, in the next row, 02 for CR; MixA with
    // ML gives the first byte 31 for both.
    QTest::newRow("fieldMixer Mixer_PB12 MixA_GainMLCL=100")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB12") << QString("MixA_GainMLCL")
        << QString("100") << QByteArrayList{"00 22 33 20 01 01 31 01 00 00 00 64 00 00 66 77"};
    QTest::newRow("fieldMixer Mixer_PB12 MixA_GainMLCR=-5")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB12") << QString("MixA_GainMLCR")
        << QString("-5") << QByteArrayList{"00 22 33 20 01 01 31 02 FF FF FF FB 00 00 66 77"};
    // One step along both choices: MixB with ML gives 33, and Mixer_PB34 with CL gives 03.
    QTest::newRow("fieldMixer Mixer_PB34 MixB_GainMLCL=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB34") << QString("MixB_GainMLCL")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 33 03 00 00 00 01 00 00 66 77"};
    // MixC with MR gives 36 and Mixer_PB56 with CL gives 05. Swapping the roles of M and C in the
    // attribute name would turn this into 35 06.
    QTest::newRow("fieldMixer Mixer_PB56 MixC_GainMRCL=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB56") << QString("MixC_GainMRCL")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 36 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldMixer Mixer_PB78 MixD_GainMRCR=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB78") << QString("MixD_GainMRCR")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 38 08 00 00 00 01 00 00 66 77"};
    // The order of the second byte is not the order of the object names in the input table:
    // Mixer_AUX has 0B here, Mixer_OTGIN 0D and Mixer_BT 10 in the rows below, so Mixer_OTGIN
    // comes before Mixer_BT.
    QTest::newRow("fieldMixer Mixer_AUX MixA_GainMRCL=7")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_AUX") << QString("MixA_GainMRCL")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 32 0B 00 00 00 07 00 00 66 77"};
    QTest::newRow("fieldMixer Mixer_BT MixC_GainMLCR=7")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_BT") << QString("MixC_GainMLCR")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 35 10 00 00 00 07 00 00 66 77"};
    QTest::newRow("fieldMixer Mixer_OTGIN MixD_GainMRCL=7")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_OTGIN") << QString("MixD_GainMRCL")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 38 0D 00 00 00 07 00 00 66 77"};
    // The first byte has a gap after MixD, whose MR is 38: MixE uses 3B for ML and 3C for MR.
    // Counting on by two from MixD would give 39 and 3A and fail the MixE rows.
    QTest::newRow("fieldMixer Mixer_PB910 MixE_GainMLCR=7")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB910") << QString("MixE_GainMLCR")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 3B 12 00 00 00 07 00 00 66 77"};
    // Mixer_FX takes the highest second bytes in these rows, 13 for CL and 14 for CR, under the
    // same first byte 3C because both are MR.
    QTest::newRow("fieldMixer Mixer_FX MixE_GainMRCL=7")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_FX") << QString("MixE_GainMRCL")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 3C 13 00 00 00 07 00 00 66 77"};
    QTest::newRow("fieldMixer Mixer_FX MixE_GainMRCR=7")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_FX") << QString("MixE_GainMRCR")
        << QString("7") << QByteArrayList{"00 22 33 20 01 01 3C 14 00 00 00 07 00 00 66 77"};
    // The mix letters end at E. A first byte calculated from the letter without a bound would
    // queue a report here.
    QTest::newRow("fieldMixer Mixer_IN12 MixF_GainMLCL=7")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("MixF_GainMLCL")
        << QString("7") << QByteArrayList{};
    // A valid mix prefix isn't enough; the part after it has to be one of the four gain names.
    QTest::newRow("fieldMixer Mixer_IN12 MixA_Pan=7")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("MixA_Pan") << QString("7")
        << QByteArrayList{};
    // The object is checked as well: a well-formed attribute on an unknown mixer object queues
    // nothing.
    QTest::newRow("fieldMixer Mixer_XYZ MixA_GainMLCL=7")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_XYZ") << QString("MixA_GainMLCL")
        << QString("7") << QByteArrayList{};
    QTest::newRow("fieldMixer Mixer_IN12 Save_MixA_GainMLCL=7")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("Save_MixA_GainMLCL")
        << QString("7") << QByteArrayList{};
    // Effect_Integration maps the five level attributes to 44 01 up to 44 05 in this order, with
    // the value sent as a plain integer.
    QTest::newRow("fieldEffect Effect_Integration Input1Level=5")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Input1Level")
        << QString("5") << QByteArrayList{"00 22 33 20 01 01 44 01 00 00 00 05 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration Input2Level=5")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Input2Level")
        << QString("5") << QByteArrayList{"00 22 33 20 01 01 44 02 00 00 00 05 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration AuxLevel=5")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("AuxLevel")
        << QString("5") << QByteArrayList{"00 22 33 20 01 01 44 03 00 00 00 05 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration BluetoothLevel=5")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("BluetoothLevel")
        << QString("5") << QByteArrayList{"00 22 33 20 01 01 44 04 00 00 00 05 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration OtgLevel=5")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("OtgLevel")
        << QString("5") << QByteArrayList{"00 22 33 20 01 01 44 05 00 00 00 05 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration NoiseReduction=40")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("NoiseReduction")
        << QString("40") << QByteArrayList{"00 22 33 20 01 01 44 06 00 00 00 28 00 00 66 77"};
    // Effect_NC shares addresses with Effect_Integration: NoiseReduction gives the same report for
    // both, 44 06 with 40 as 0x28. A change to the mapping of one object has to be made for the
    // other as well.
    QTest::newRow("fieldEffect Effect_NC NoiseReduction=40")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NoiseReduction")
        << QString("40") << QByteArrayList{"00 22 33 20 01 01 44 06 00 00 00 28 00 00 66 77"};
    // NoiseReductionType is a name table whose results are 15 apart: Bypass 0, NC1 15 (0x0F), NC2
    // 30 (0x1E) and NC3 45 (0x2D). A plain index of 0 to 3 would fail from NC1 on.
    QTest::newRow("fieldEffect Effect_NC NoiseReductionType=Bypass")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NoiseReductionType")
        << QString("Bypass") << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 00 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_NC NoiseReductionType=NC1")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NoiseReductionType")
        << QString("NC1") << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 0F 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration NoiseReductionType=NC2")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration")
        << QString("NoiseReductionType") << QString("NC2")
        << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 1E 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_NC NoiseReductionType=NC3")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NoiseReductionType")
        << QString("NC3") << QByteArrayList{"00 22 33 20 01 01 44 07 00 00 00 2D 00 00 66 77"};
    // The table ends at NC3; NC4 is dropped and not continued to 60.
    QTest::newRow("fieldEffect Effect_NC NoiseReductionType=NC4")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("NoiseReductionType")
        << QString("NC4") << QByteArrayList{};
    // Sharing goes only as far as the attributes the two objects have in common. The level
    // attributes belong to Effect_Integration alone, so Effect_NC ignores them.
    QTest::newRow("fieldEffect Effect_NC Input1Level=5")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_NC") << QString("Input1Level")
        << QString("5") << QByteArrayList{};
    // DryWet, Room and Decay take consecutive addresses 44 08 to 44 0A. The rows alternate between
    // Effect_Reverb and Effect_Integration, so these two objects lead to one run of addresses.
    QTest::newRow("fieldEffect Effect_Reverb DryWet=30")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("DryWet")
        << QString("30") << QByteArrayList{"00 22 33 20 01 01 44 08 00 00 00 1E 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration Room=30")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Room")
        << QString("30") << QByteArrayList{"00 22 33 20 01 01 44 09 00 00 00 1E 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Reverb Decay=30")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Decay")
        << QString("30") << QByteArrayList{"00 22 33 20 01 01 44 0A 00 00 00 1E 00 00 66 77"};
    // Bypass is 1 in this table but 0 in NoiseReductionType, so the two can't share one entry for
    // the word. STUDIO, LIVE and HALL follow as 2, 3 and 4.
    QTest::newRow("fieldEffect Effect_Reverb ReverbType=Bypass")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("ReverbType")
        << QString("Bypass") << QByteArrayList{"00 22 33 20 01 01 44 0B 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Reverb ReverbType=STUDIO")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("ReverbType")
        << QString("STUDIO") << QByteArrayList{"00 22 33 20 01 01 44 0B 00 00 00 02 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration ReverbType=LIVE")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("ReverbType")
        << QString("LIVE") << QByteArrayList{"00 22 33 20 01 01 44 0B 00 00 00 03 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Reverb ReverbType=HALL")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("ReverbType")
        << QString("HALL") << QByteArrayList{"00 22 33 20 01 01 44 0B 00 00 00 04 00 00 66 77"};
    // Value names are compared with case, too: "HALL" is 4, "Hall" is unknown and drops the call.
    QTest::newRow("fieldEffect Effect_Reverb ReverbType=Hall")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("ReverbType")
        << QString("Hall") << QByteArrayList{};
    QTest::newRow("fieldEffect Effect_Integration MuteFX=1")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("MuteFX")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 44 0C 00 00 00 01 00 00 66 77"};
    // MuteFX is the counterpart of the level attributes: mapped for Effect_Integration in the row
    // above, ignored for Effect_Reverb.
    QTest::newRow("fieldEffect Effect_Reverb MuteFX=1")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("MuteFX")
        << QString("1") << QByteArrayList{};
    // Width is multiplied by 100 and sent as an integer: 0.5 gives 50 (0x32).
    QTest::newRow("fieldEffect Effect_Reverb Width=0.5")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("0.5") << QByteArrayList{"00 22 33 20 01 01 44 0F 00 00 00 32 00 00 66 77"};
    // Guards against binary rounding. In double precision 0.58 * 100 comes out just below 58, so
    // multiplying and cutting off directly would send 57 (0x39). The report must carry 58 (0x3A).
    QTest::newRow("fieldEffect Effect_Integration Width=0.58")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Width")
        << QString("0.58") << QByteArrayList{"00 22 33 20 01 01 44 0F 00 00 00 3A 00 00 66 77"};
    // The other side of the row before: 58.7 has to become 58 and not 59. Rounding to the nearest
    // integer would satisfy 0.58 but fail here, so the conversion truncates while still getting
    // exact hundredths right.
    QTest::newRow("fieldEffect Effect_Reverb Width=0.587")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("0.587") << QByteArrayList{"00 22 33 20 01 01 44 0F 00 00 00 3A 00 00 66 77"};
    // Truncation goes towards zero for negative input, too: -58.7 becomes -58 (0xFFFFFFC6). A
    // floor would give -59, which ends in C5.
    QTest::newRow("fieldEffect Effect_Reverb Width=-0.587")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("-0.587") << QByteArrayList{"00 22 33 20 01 01 44 0F FF FF FF C6 00 00 66 77"};
    // Infinity is treated like nan and dropped, while a finite number that is far too large is
    // limited by the next two rows. The check for finite input therefore has to come before the
    // limiting.
    QTest::newRow("fieldEffect Effect_Reverb Width=inf")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("inf") << QByteArrayList{};
    // A finite result beyond the 32-bit range is held at the largest value, 0x7FFFFFFF. Converting
    // such a double to int without the limit is undefined behaviour in C++.
    QTest::newRow("fieldEffect Effect_Reverb Width=1e300")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("1e300") << QByteArrayList{"00 22 33 20 01 01 44 0F 7F FF FF FF 00 00 66 77"};
    // The lower limit is the smallest 32-bit value, 0x80000000, and not the negated upper limit,
    // which would be 0x80000001.
    QTest::newRow("fieldEffect Effect_Reverb Width=-1e300")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("-1e300") << QByteArrayList{"00 22 33 20 01 01 44 0F 80 00 00 00 00 00 66 77"};
    // A loopback pair has two first bytes, left and right: 51 and 52 for Loopback_LB12, up to 57
    // and 58 for Loopback_LB78. AudioSource is a single report for the pair and uses the left one
    // here. The name is looked up in a table, where "Mix A" is 1.
    QTest::newRow("fieldLoopback Loopback_LB12 AudioSource=Mix A")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("AudioSource")
        << QString("Mix A") << QByteArrayList{"00 22 33 20 01 01 51 02 00 00 00 01 00 00 66 77"};
    // The gain of these objects is read as decibels and sent as a linear factor on a scale where 0
    // dB is 2 to the power of 25: 33554432, or 0x02000000.
    QTest::newRow("fieldLoopback Loopback_LB12 GAINLeft=0")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 51 03 02 00 00 00 00 00 66 77"};
    // Exactly -90 is sent as 0. The formula alone would give 33554432 * 10^(-90/20), about 1061,
    // so the cut-off has to include -90 itself.
    QTest::newRow("fieldLoopback Loopback_LB12 GAINLeft=-90")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("GAINLeft")
        << QString("-90") << QByteArrayList{"00 22 33 20 01 01 51 03 00 00 00 00 00 00 66 77"};
    // Just above the cut-off the formula applies: 33554432 * 10^(-89.9/20) is about 1073.4 and is
    // sent as 1073 (0x431). The step from 1073 down to 0 is expected. The right side switches the
    // first address byte to 52.
    QTest::newRow("fieldLoopback Loopback_LB12 GAINRight=-89.9")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("GAINRight")
        << QString("-89.9") << QByteArrayList{"00 22 33 20 01 01 52 03 00 00 04 31 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_LB34 AudioSource=IN 1+2")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("AudioSource")
        << QString("IN 1+2") << QByteArrayList{"00 22 33 20 01 01 53 02 00 00 00 08 00 00 66 77"};
    // Positive gain exceeds the 0 dB value: 33554432 * 10^(6/20) is about 66949893.7 and is cut to
    // 66949893 (0x03FD9305). Rounding to nearest would end in 06.
    QTest::newRow("fieldLoopback Loopback_LB34 GAINLeft=6")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("GAINLeft")
        << QString("6") << QByteArrayList{"00 22 33 20 01 01 53 03 03 FD 93 05 00 00 66 77"};
    // Anything tested below -90 stays at 0, the same as the cut-off itself.
    QTest::newRow("fieldLoopback Loopback_LB34 GAINRight=-120")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("GAINRight")
        << QString("-120") << QByteArrayList{"00 22 33 20 01 01 54 03 00 00 00 00 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_LB56 AudioSource=Playback 9/10")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("AudioSource")
        << QString("Playback 9/10") << QByteArrayList{"00 22 33 20 01 01 55 02 00 00 00 10 00 00 66 77"};
    // A source name missing from the table is not dropped here but sent as -1, all four value
    // bytes FF. This differs from MIC, ReverbType and the other name tables, where an unknown name
    // queues nothing, so one common lookup has to keep both outcomes apart.
    QTest::newRow("fieldLoopback Loopback_LB56 AudioSource=Playback 11/12")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("AudioSource")
        << QString("Playback 11/12") << QByteArrayList{"00 22 33 20 01 01 55 02 FF FF FF FF 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_LB56 GAINLeft=0")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 55 03 02 00 00 00 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_LB56 GAINRight=0")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("GAINRight")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 56 03 02 00 00 00 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_LB78 AudioSource=FX")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("AudioSource")
        << QString("FX") << QByteArrayList{"00 22 33 20 01 01 57 02 00 00 00 11 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_LB78 GAINLeft=0")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 57 03 02 00 00 00 00 00 66 77"};
    // The factor for 200 dB is 10^10, far beyond 32 bits once scaled, and is held at 0x7FFFFFFF
    // like an oversized Width.
    QTest::newRow("fieldLoopback Loopback_LB78 GAINRight=200")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("GAINRight")
        << QString("200") << QByteArrayList{"00 22 33 20 01 01 58 03 7F FF FF FF 00 00 66 77"};
    // The dB conversion drops nan as well, so no report with an arbitrary value gets into the
    // queue.
    QTest::newRow("fieldLoopback Loopback_LB78 GAINRight=nan")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("GAINRight")
        << QString("nan") << QByteArrayList{};
    // Loopback_A writes to the same addresses as Loopback_LB12, but its gain is a plain integer
    // that is sent as given: 33554432 is already 0x02000000. Applying the dB formula to it would
    // run into the upper limit.
    QTest::newRow("fieldLoopback Loopback_A GAINLeft=33554432")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_A") << QString("GAINLeft")
        << QString("33554432") << QByteArrayList{"00 22 33 20 01 01 51 03 02 00 00 00 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_A GAINRight=16777216")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_A") << QString("GAINRight")
        << QString("16777216") << QByteArrayList{"00 22 33 20 01 01 52 03 01 00 00 00 00 00 66 77"};
    // One MUTE call covers both sides and queues two reports, left (51) before right (52). The
    // list comparison fixes this order as well as the count.
    QTest::newRow("fieldLoopback Loopback_A MUTE=1")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_A") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 51 04 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 52 04 00 00 00 01 00 00 66 77"};
    // The value 0 tells the two gain conversions apart: Loopback_B sends 0, while Loopback_LB34
    // would send 0x02000000 to this same address 53 03, as 0 dB.
    QTest::newRow("fieldLoopback Loopback_B GAINLeft=0")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_B") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 53 03 00 00 00 00 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_B GAINRight=5")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_B") << QString("GAINRight")
        << QString("5") << QByteArrayList{"00 22 33 20 01 01 54 03 00 00 00 05 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_B MUTE=0")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_B") << QString("MUTE") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 53 04 00 00 00 00 00 00 66 77",
                          "00 22 33 20 01 01 54 04 00 00 00 00 00 00 66 77"};
    // AudioSource exists for the Loopback_LB objects only. Loopback_A shares their addresses but
    // not their full set of attributes.
    QTest::newRow("fieldLoopback Loopback_A AudioSource=Mix A")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_A") << QString("AudioSource")
        << QString("Mix A") << QByteArrayList{};
    // For outputs the AudioSource report goes to the right-hand address, 64 for Output_HP and 62
    // for Output_OTGOUT, whereas the loopback objects use the left one. The side can't be derived
    // from a common rule.
    QTest::newRow("fieldOutput Output_HP AudioSource=Mix B")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("AudioSource")
        << QString("Mix B") << QByteArrayList{"00 22 33 20 01 01 64 02 00 00 00 02 00 00 66 77"};
    // Output_HP uses the gain curve of Input_AUX: -10 gives 61 (0x3D) here, and 9 gives the top
    // value 99 (0x63) in the next row.
    QTest::newRow("fieldOutput Output_HP GAINLeft=-10")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("GAINLeft")
        << QString("-10") << QByteArrayList{"00 22 33 20 01 01 63 03 00 00 00 3D 00 00 66 77"};
    QTest::newRow("fieldOutput Output_HP GAINRight=9")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("GAINRight") << QString("9")
        << QByteArrayList{"00 22 33 20 01 01 64 03 00 00 00 63 00 00 66 77"};
    // MUTE acts on both sides and queues left (63), then right (64). MUTELeft and MUTERight below
    // queue only their own half of this pair, at the same addresses.
    QTest::newRow("fieldOutput Output_HP MUTE=1")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 63 04 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 64 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldOutput Output_HP MUTELeft=1")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTELeft") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 63 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldOutput Output_HP MUTERight=1")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTERight") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 64 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldOutput Output_OTGOUT AudioSource=OTG IN")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("AudioSource")
        << QString("OTG IN") << QByteArrayList{"00 22 33 20 01 01 62 02 00 00 00 0B 00 00 66 77"};
    // As for the loopback objects, an unknown source name is sent as -1 and not dropped.
    QTest::newRow("fieldOutput Output_OTGOUT AudioSource=Mix F")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("AudioSource")
        << QString("Mix F") << QByteArrayList{"00 22 33 20 01 01 62 02 FF FF FF FF 00 00 66 77"};
    // Output_OTGOUT follows the curve of Input_BT, not the one used for Output_HP: 0 already gives
    // the top value 99 (0x63), and -88 in the next row gives 1.
    QTest::newRow("fieldOutput Output_OTGOUT GAINLeft=0")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 61 03 00 00 00 63 00 00 66 77"};
    QTest::newRow("fieldOutput Output_OTGOUT GAINRight=-88")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("GAINRight")
        << QString("-88") << QByteArrayList{"00 22 33 20 01 01 62 03 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldOutput Output_OTGOUT MUTE=1")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 61 04 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 62 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldOutput Output_OTGOUT MUTELeft=0")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTELeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 61 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("fieldOutput Output_OTGOUT MUTERight=0")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTERight")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 62 04 00 00 00 00 00 00 66 77"};
    // Chat acts as a trigger: the report carries the fixed value 1 whatever text comes in. "0"
    // gives 1 here, and the next two rows show the same for an empty string on Chat and for "x" on
    // Vocal. Parsing the value would send 0 in all three cases.
    QTest::newRow("Others ConfigMenuMble Chat=0")
        << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuMble") << QString("Chat") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 45 01 00 00 00 01 00 00 66 77"};
    QTest::newRow("Others ConfigMenuLive Chat=")
        << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuLive") << QString("Chat") << QString("")
        << QByteArrayList{"00 22 33 20 01 01 45 01 00 00 00 01 00 00 66 77"};
    QTest::newRow("Others ConfigMenuLive Vocal=x")
        << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuLive") << QString("Vocal") << QString("x")
        << QByteArrayList{"00 22 33 20 01 01 45 02 00 00 00 01 00 00 66 77"};
    // The four ConfigMenu objects don't share one list of attributes. ConfigMenuTyro has no Chat,
    // but it has DuckingSwitch in the next row, which ConfigMenuProf in turn lacks.
    QTest::newRow("Others ConfigMenuTyro Chat=1")
        << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuTyro") << QString("Chat") << QString("1")
        << QByteArrayList{};
    // Leads to the same address, 43 07, as DuckingSwitch on the Ducking object further down, and
    // unlike Chat it belongs to the attributes whose tested value and report agree.
    QTest::newRow("Others ConfigMenuTyro DuckingSwitch=1")
        << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuTyro") << QString("DuckingSwitch")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 43 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("Others ConfigMenuProf DuckingSwitch=1")
        << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuProf") << QString("DuckingSwitch")
        << QString("1") << QByteArrayList{};
    // The attribute name contains a space and has to match literally. The preset attributes are
    // shown on a different ConfigMenu object in each of these four rows.
    QTest::newRow("Others ConfigMenuProf Load preset1=1")
        << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuProf") << QString("Load preset1")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0E 00 00 00 01 00 00 66 77"};
    // Loading a preset is a trigger like Chat: the value "0" still sends 1. The addresses of the
    // presets aren't consecutive, 0E and 12 for loading, 08 and 0B for saving, so they have to be
    // listed and can't be counted up.
    QTest::newRow("Others ConfigMenuTyro Load preset2=0")
        << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuTyro") << QString("Load preset2")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 11 12 00 00 00 01 00 00 66 77"};
    // "Save preset1" is a real command. The rule that ignores saved attributes must test for
    // "Save_" with the underscore; testing for "Save" alone would swallow this row and the next.
    QTest::newRow("Others ConfigMenuMble Save preset1=1")
        << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuMble") << QString("Save preset1")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 08 00 00 00 01 00 00 66 77"};
    QTest::newRow("Others ConfigMenuLive Save preset2=1")
        << QByteArray("in_Others_attributeChanged") << QString("ConfigMenuLive") << QString("Save preset2")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0B 00 00 00 01 00 00 66 77"};
    // The Ducking attributes send plain signed integers: -30 is 0xFFFFFFE2, as 256 - 30 = 226 =
    // 0xE2.
    QTest::newRow("Others Ducking Threshold=-30")
        << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("Threshold") << QString("-30")
        << QByteArrayList{"00 22 33 20 01 01 43 01 FF FF FF E2 00 00 66 77"};
    QTest::newRow("Others Ducking Attack=10")
        << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("Attack") << QString("10")
        << QByteArrayList{"00 22 33 20 01 01 43 02 00 00 00 0A 00 00 66 77"};
    QTest::newRow("Others Ducking Reduction=12")
        << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("Reduction") << QString("12")
        << QByteArrayList{"00 22 33 20 01 01 43 03 00 00 00 0C 00 00 66 77"};
    QTest::newRow("Others Ducking Release=200")
        << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("Release") << QString("200")
        << QByteArrayList{"00 22 33 20 01 01 43 04 00 00 00 C8 00 00 66 77"};
    QTest::newRow("Others Ducking MapIN1=5")
        << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("MapIN1") << QString("5")
        << QByteArrayList{"00 22 33 20 01 01 43 05 00 00 00 05 00 00 66 77"};
    QTest::newRow("Others Ducking MapIN2=3")
        << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("MapIN2") << QString("3")
        << QByteArrayList{"00 22 33 20 01 01 43 06 00 00 00 03 00 00 66 77"};
    QTest::newRow("Others Ducking DuckingSwitch=1")
        << QByteArray("in_Others_attributeChanged") << QString("Ducking") << QString("DuckingSwitch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 43 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("Others SettingsDevice Bluetooth=1")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Bluetooth") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 11 1A 00 00 00 01 00 00 66 77"};
    // Accepted here but ignored by the head slot. The name table starts at 0 with Dim, followed by
    // Normal 1 and Bright 2, so a result of 0 is a valid entry and can't double as the mark for
    // "not found".
    QTest::newRow("Others SettingsDevice Brightness=Dim")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Dim") << QByteArrayList{"00 22 33 20 01 01 11 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("Others SettingsDevice Brightness=Normal")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Normal") << QByteArrayList{"00 22 33 20 01 01 11 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("Others SettingsDevice Brightness=Bright")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Bright") << QByteArrayList{"00 22 33 20 01 01 11 04 00 00 00 02 00 00 66 77"};
    // The lower-case spelling isn't in the table, so the call is dropped and not sent as 0, which
    // would mean Dim.
    QTest::newRow("Others SettingsDevice Brightness=bright")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("bright") << QByteArrayList{};
    QTest::newRow("Others SettingsDevice OtgDirection=1")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("OtgDirection")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 1B 00 00 00 01 00 00 66 77"};
    // This table starts at 1: Charge 1, Discharge 2, Disabled 3.
    QTest::newRow("Others SettingsDevice UsbCCharging=Charge")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("UsbCCharging")
        << QString("Charge") << QByteArrayList{"00 22 33 20 01 01 11 1C 00 00 00 01 00 00 66 77"};
    QTest::newRow("Others SettingsDevice UsbCCharging=Discharge")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("UsbCCharging")
        << QString("Discharge") << QByteArrayList{"00 22 33 20 01 01 11 1C 00 00 00 02 00 00 66 77"};
    QTest::newRow("Others SettingsDevice UsbCCharging=Disabled")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("UsbCCharging")
        << QString("Disabled") << QByteArrayList{"00 22 33 20 01 01 11 1C 00 00 00 03 00 00 66 77"};
    // "Off" is not an accepted synonym for Disabled and queues nothing.
    QTest::newRow("Others SettingsDevice UsbCCharging=Off")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("UsbCCharging")
        << QString("Off") << QByteArrayList{};
    // The full text with its spaces is the key: "Mobile mode" is 1, "Live streaming mode" 2 and
    // "Pro audio mode" 3. Changing the wording of such a value breaks the lookup.
    QTest::newRow("Others SettingsDevice FirmwareSelected=Mobile mode")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("Mobile mode") << QByteArrayList{"00 22 33 20 01 01 11 1D 00 00 00 01 00 00 66 77"};
    QTest::newRow("Others SettingsDevice FirmwareSelected=Live streaming mode")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("Live streaming mode") << QByteArrayList{"00 22 33 20 01 01 11 1D 00 00 00 02 00 00 66 77"};
    QTest::newRow("Others SettingsDevice FirmwareSelected=Pro audio mode")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("Pro audio mode") << QByteArrayList{"00 22 33 20 01 01 11 1D 00 00 00 03 00 00 66 77"};
    // An unlisted mode is dropped; it doesn't fall back to one of the three known values.
    QTest::newRow("Others SettingsDevice FirmwareSelected=Easy mode")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("Easy mode") << QByteArrayList{};
    QTest::newRow("Others SettingsDevice AutoPoweroff=1")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("AutoPoweroff")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 1E 00 00 00 01 00 00 66 77"};
    QTest::newRow("Others SettingsDevice RestoreDefault=1")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("RestoreDefault")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 21 00 00 00 01 00 00 66 77"};
    QTest::newRow("Others SettingsDevice MainButtonSingle=13")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("MainButtonSingle")
        << QString("13") << QByteArrayList{"00 22 33 20 01 01 11 22 00 00 00 0D 00 00 66 77"};
    QTest::newRow("Others SettingsDevice MainButtonDouble=4")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("MainButtonDouble")
        << QString("4") << QByteArrayList{"00 22 33 20 01 01 11 23 00 00 00 04 00 00 66 77"};
    QTest::newRow("Others SettingsAbout UpdateFirmware=1")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsAbout") << QString("UpdateFirmware")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 1F 00 00 00 01 00 00 66 77"};
    QTest::newRow("Others Workspace LoadSettings=1")
        << QByteArray("in_Others_attributeChanged") << QString("Workspace") << QString("LoadSettings") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 11 20 00 00 00 01 00 00 66 77"};
    // LoadSettings passes its value on, so 0 is sent as 0. This sets it apart from "Load preset2",
    // which sends 1 for the same input.
    QTest::newRow("Others Workspace LoadSettings=0")
        << QByteArray("in_Others_attributeChanged") << QString("Workspace") << QString("LoadSettings") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 11 20 00 00 00 00 00 00 66 77"};
    // ModifyFile carries a path and has no report. If it fell into the integer conversion, it
    // would be sent as 0.
    QTest::newRow("Others Workspace ModifyFile=/tmp/a.ini")
        << QByteArray("in_Others_attributeChanged") << QString("Workspace") << QString("ModifyFile")
        << QString("/tmp/a.ini") << QByteArrayList{};
    QTest::newRow("Others SettingsDevice Save_Bluetooth=1")
        << QByteArray("in_Others_attributeChanged") << QString("SettingsDevice") << QString("Save_Bluetooth")
        << QString("1") << QByteArrayList{};
    // An object name without "@" addresses the equalizer as a whole: first byte AB for EQ_HP and
    // 9B for both EQ_IN1 and EQ_IN2.
    QTest::newRow("Equalizer EQ_HP Switch=1")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 AB 0F 00 00 00 01 00 00 66 77"};
    QTest::newRow("Equalizer EQ_HP GainInputLeft=-3")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("GainInputLeft") << QString("-3")
        << QByteArrayList{"00 22 33 20 01 01 AB 14 FF FF FF FD 00 00 66 77"};
    // Produces exactly the reports of GAINLeft and GAINRight on Output_HP, with the same curve:
    // -10 becomes 61 (0x3D), sent to 63 03 and then 64 03. A change to the curve or address of
    // that output affects this row, too. GainInputLeft, in contrast, sends its integer unchanged.
    QTest::newRow("Equalizer EQ_HP GainOutputLeft=-10")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("GainOutputLeft")
        << QString("-10")
        << QByteArrayList{"00 22 33 20 01 01 63 03 00 00 00 3D 00 00 66 77",
                          "00 22 33 20 01 01 64 03 00 00 00 3D 00 00 66 77"};
    QTest::newRow("Equalizer EQ_IN1 Switch=1")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 9B 0F 00 00 00 01 00 00 66 77"};
    // One Gain call queues the value in two forms: first the linear factor, with 0 dB as
    // 0x02000000, then the plain integer. Both the order and the two addresses, 0D and 12 for
    // EQ_IN1, are fixed.
    QTest::newRow("Equalizer EQ_IN1 Gain=0")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1") << QString("Gain") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 9B 0D 02 00 00 00 00 00 66 77",
                          "00 22 33 20 01 01 9B 12 00 00 00 00 00 00 66 77"};
    // The two reports differ clearly at -90: the linear one is cut to 0 as for the loopback gain,
    // while the integer one still carries -90 as 0xFFFFFFA6.
    QTest::newRow("Equalizer EQ_IN1 Gain=-90")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1") << QString("Gain") << QString("-90")
        << QByteArrayList{"00 22 33 20 01 01 9B 0D 00 00 00 00 00 00 66 77",
                          "00 22 33 20 01 01 9B 12 FF FF FF A6 00 00 66 77"};
    // EQ_IN1 and EQ_IN2 share the first byte 9B here and are told apart by the second: Switch is
    // 0F or 10, and the two Gain reports are 0D and 12 or 0E and 13.
    QTest::newRow("Equalizer EQ_IN2 Switch=0")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2") << QString("Switch") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 9B 10 00 00 00 00 00 00 66 77"};
    QTest::newRow("Equalizer EQ_IN2 Gain=6")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2") << QString("Gain") << QString("6")
        << QByteArrayList{"00 22 33 20 01 01 9B 0E 03 FD 93 05 00 00 66 77",
                          "00 22 33 20 01 01 9B 13 00 00 00 06 00 00 66 77"};
    // Q exists per band only. Without an "@" part it finds no entry.
    QTest::newRow("Equalizer EQ_IN1 Q=1") << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1")
                                          << QString("Q") << QString("1") << QByteArrayList{};
    // "@" separates the object from a band number, which is added to a base for the first byte:
    // 0x90 + 1 = 91. For EQ_IN1 the second byte is 01 Switch, 02 Type, 03 Gain, 04 Freq and 05 Q.
    QTest::newRow("Equalizer EQ_IN1@1 Switch=1")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@1") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 91 01 00 00 00 01 00 00 66 77"};
    // Type is sent one higher than it comes in, so 0 gives 1. Band 5 gives the first byte 95.
    QTest::newRow("Equalizer EQ_IN1@5 Type=0")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@5") << QString("Type") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 95 02 00 00 00 01 00 00 66 77"};
    // Band gain is multiplied by 10: -4.5 gives -45, or 0xFFFFFFD3. It is neither the dB factor
    // nor the plain integer used for Gain on the equalizer as a whole, though the attribute has
    // the same name.
    QTest::newRow("Equalizer EQ_IN1@4 Gain=-4.5")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@4") << QString("Gain") << QString("-4.5")
        << QByteArrayList{"00 22 33 20 01 01 94 03 FF FF FF D3 00 00 66 77"};
    // Freq is read with its fraction and then cut: 1000.7 gives 1000 (0x3E8). An integer parse
    // would fail on this text and give 0.
    QTest::newRow("Equalizer EQ_IN1@4 Freq=1000.7")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@4") << QString("Freq") << QString("1000.7")
        << QByteArrayList{"00 22 33 20 01 01 94 04 00 00 03 E8 00 00 66 77"};
    // Q is multiplied by 10000: 0.707 gives 7070 (0x1B9E).
    QTest::newRow("Equalizer EQ_IN1@2 Q=0.707")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@2") << QString("Q") << QString("0.707")
        << QByteArrayList{"00 22 33 20 01 01 92 05 00 00 1B 9E 00 00 66 77"};
    // EQ_IN2 uses the first byte of EQ_IN1 for the same band and adds 5 to the second byte, so
    // Gain moves from 03 to 08.
    QTest::newRow("Equalizer EQ_IN2@3 Gain=-4.5")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@3") << QString("Gain") << QString("-4.5")
        << QByteArrayList{"00 22 33 20 01 01 93 08 FF FF FF D3 00 00 66 77"};
    // The scaled Q has to come out as the whole number 1006 (0x3EE). As with Width 0.58, a decimal
    // fraction has no exact binary form, and losing a hair before truncation would send 1005.
    QTest::newRow("Equalizer EQ_IN2@2 Q=0.1006")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@2") << QString("Q") << QString("0.1006")
        << QByteArrayList{"00 22 33 20 01 01 92 0A 00 00 03 EE 00 00 66 77"};
    QTest::newRow("Equalizer EQ_IN2@6 Switch=1")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@6") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 96 06 00 00 00 01 00 00 66 77"};
    QTest::newRow("Equalizer EQ_IN2@7 Type=4")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@7") << QString("Type") << QString("4")
        << QByteArrayList{"00 22 33 20 01 01 97 07 00 00 00 05 00 00 66 77"};
    QTest::newRow("Equalizer EQ_IN2@8 Freq=20000")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@8") << QString("Freq") << QString("20000")
        << QByteArrayList{"00 22 33 20 01 01 98 09 00 00 4E 20 00 00 66 77"};
    // EQ_HP bands start from 0xA0, so band 10 gives AA. One call queues two reports, at the second
    // byte of EQ_IN1 (02) and then at that of EQ_IN2 (07), both with the value 2 + 1 = 3.
    QTest::newRow("Equalizer EQ_HP@10 Type=2")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@10") << QString("Type") << QString("2")
        << QByteArrayList{"00 22 33 20 01 01 AA 02 00 00 00 03 00 00 66 77",
                          "00 22 33 20 01 01 AA 07 00 00 00 03 00 00 66 77"};
    // The scaling by 10 gives 7 from 0.7, and both reports of the pair carry the same converted
    // value.
    QTest::newRow("Equalizer EQ_HP@9 Gain=0.7")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@9") << QString("Gain") << QString("0.7")
        << QByteArrayList{"00 22 33 20 01 01 A9 03 00 00 00 07 00 00 66 77",
                          "00 22 33 20 01 01 A9 08 00 00 00 07 00 00 66 77"};
    // 4.3 * 10000 is 43000 (0xA7F8). The result needs more than 15 bits, so holding it in a signed
    // 16-bit variable on the way would spoil it.
    QTest::newRow("Equalizer EQ_HP@1 Q=4.3")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@1") << QString("Q") << QString("4.3")
        << QByteArrayList{"00 22 33 20 01 01 A1 05 00 00 A7 F8 00 00 66 77",
                          "00 22 33 20 01 01 A1 0A 00 00 A7 F8 00 00 66 77"};
    // For the paired EQ_HP bands nan drops both reports, not just one of them.
    QTest::newRow("Equalizer EQ_HP@1 Freq=nan") << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@1")
                                                << QString("Freq") << QString("nan") << QByteArrayList{};
    // Only the part between the first and second "@" counts as the band number; what follows is
    // ignored. Treating "3@x" as one number would fail to parse and drop the call.
    QTest::newRow("Equalizer EQ_IN1@3@x Switch=1")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@3@x") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 93 01 00 00 00 01 00 00 66 77"};
    // Band numbers end at 10. Without the bound, 0x90 + 11 would give 9B, the first byte that the
    // equalizer as a whole uses.
    QTest::newRow("Equalizer EQ_IN1@11 Switch=1") << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@11")
                                                  << QString("Switch") << QString("1") << QByteArrayList{};
    // An empty band part isn't taken as band 0, nor does the name fall back to the plain EQ_IN1,
    // which does have a Switch.
    QTest::newRow("Equalizer EQ_IN1@ Switch=1") << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@")
                                                << QString("Switch") << QString("1") << QByteArrayList{};
    // The object before "@" must be a known one, even if band and attribute are valid.
    QTest::newRow("Equalizer EQ_OUT@1 Switch=1") << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_OUT@1")
                                                 << QString("Switch") << QString("1") << QByteArrayList{};
    QTest::newRow("Equalizer EQ_IN1@1 Pan=1") << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@1")
                                              << QString("Pan") << QString("1") << QByteArrayList{};
    QTest::newRow("Equalizer EQ_IN1@1 Save_Gain=1")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@1") << QString("Save_Gain") << QString("1")
        << QByteArrayList{};
    // Switch is inverted for the compressor: 1 is sent as 0, and 0 as 1 in the next row. The
    // equalizer Switch above is sent as given, so the two can't share a conversion.
    QTest::newRow("Compressor Compressor Switch=1")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 46 01 00 00 00 00 00 00 66 77"};
    QTest::newRow("Compressor Compressor Switch=0")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Switch") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 46 01 00 00 00 01 00 00 66 77"};
    // The compressor slot doesn't look at the object name: "Anything" is accepted as well as
    // "Compressor". The other slots in this table drop calls from objects they don't know.
    QTest::newRow("Compressor Anything Threshold=-20")
        << QByteArray("in_Compressor_attributeChanged") << QString("Anything") << QString("Threshold") << QString("-20")
        << QByteArrayList{"00 22 33 20 01 01 46 02 FF FF FF EC 00 00 66 77"};
    // Ratio is multiplied by 10, so 2.5 gives 25 (0x19), while Threshold and the attributes below
    // are plain integers.
    QTest::newRow("Compressor Compressor Ratio=2.5")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Ratio") << QString("2.5")
        << QByteArrayList{"00 22 33 20 01 01 46 03 00 00 00 19 00 00 66 77"};
    // 10^12 * 10 is finite but beyond 32 bits, so the scaled value is held at 0x7FFFFFFF, as for
    // Width and the dB gain.
    QTest::newRow("Compressor Compressor Ratio=1e12")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Ratio") << QString("1e12")
        << QByteArrayList{"00 22 33 20 01 01 46 03 7F FF FF FF 00 00 66 77"};
    QTest::newRow("Compressor Compressor Ratio=nan")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Ratio") << QString("nan")
        << QByteArrayList{};
    QTest::newRow("Compressor Compressor Attack=5")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Attack") << QString("5")
        << QByteArrayList{"00 22 33 20 01 01 46 04 00 00 00 05 00 00 66 77"};
    QTest::newRow("Compressor Compressor Release=50")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Release") << QString("50")
        << QByteArrayList{"00 22 33 20 01 01 46 05 00 00 00 32 00 00 66 77"};
    QTest::newRow("Compressor Compressor Gain=3")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Gain") << QString("3")
        << QByteArrayList{"00 22 33 20 01 01 46 06 00 00 00 03 00 00 66 77"};
    QTest::newRow("Compressor Compressor GainAuto=1")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("GainAuto") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 46 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("Compressor Compressor Mix=100")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Mix") << QString("100")
        << QByteArrayList{"00 22 33 20 01 01 46 08 00 00 00 64 00 00 66 77"};
    QTest::newRow("Compressor Compressor Save_Ratio=2.5")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Save_Ratio")
        << QString("2.5") << QByteArrayList{};
    // With the object name ignored, the attribute is what decides here, and an unknown one queues
    // nothing.
    QTest::newRow("Compressor Compressor Knee=2")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Knee") << QString("2")
        << QByteArrayList{};
}

// Converts the expected texts to bytes, calls the slot named in the row and compares the complete
// queue. Nothing takes reports out in between, so what pending() returns is exactly what this one
// call has queued.
void TstDeviceR75Map::frames()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, objectName);
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(QByteArrayList, expected);

    // The hex texts in the table are for reading; the queue holds raw bytes, so the comparison
    // needs this converted copy.
    QByteArrayList reports;
    for (const QByteArray& hex : expected) {
        reports.append(QByteArray::fromHex(hex));
        // QByteArray::fromHex skips characters that are no hex digits without an error, so a
        // mistyped literal would give a shorter array. Checking the length first reports such a
        // slip as an error in the table and not as a wrong report from the device. For an empty
        // expected list the loop doesn't run.
        QCOMPARE(reports.last().size(), 16);
    }

    // Built anew for the row, so the queue starts empty; modelConstants() checks that construction
    // adds nothing to it.
    DeviceR75 device;
    // invokeMethod returns false when no slot has this name and these three QString parameters,
    // and QVERIFY turns that into a failure. Without it, a misspelt slot in a row that expects no
    // reports would pass. The direct connection runs the slot before the call returns, so the
    // queue is complete on the next line and no event loop is needed.
    QVERIFY(QMetaObject::invokeMethod(&device, slot.constData(), Qt::DirectConnection, Q_ARG(QString, objectName),
                                      Q_ARG(QString, attribute), Q_ARG(QString, value)));
    // Compares count, order and bytes at once. A surplus report fails the row just as a missing
    // one does, which is how the rows with an empty list check for dropped calls.
    QCOMPARE(device.sender().pending(), reports);
}

// Checks the fixed values of the model, then that a device which was only constructed is idle. The
// frame tests depend on that second part: a report queued by the constructor would show up in
// every one of their comparisons.
void TstDeviceR75Map::modelConstants()
{
    DeviceR75 device;
    QCOMPARE(device.vid(), 0x152A);
    QCOMPARE(device.pid(), 0x875C);
    // The threshold is compared as text, so leading zeros or another format with the same numeric
    // value would count as a difference.
    QCOMPARE(device.firmwareVersionThreshold(), QString("7402333622"));
    QVERIFY(device.sender().pending().isEmpty());
    // A running device could take reports from the queue while a test reads it, so the other tests
    // rely on construction alone not starting it.
    QVERIFY(!device.isRunning());
}

// Reads the public slots back from the meta-object and compares them with a fixed list. Adding,
// removing, renaming or reordering a public slot fails here, which is the reminder to extend the
// rows of frames_data() as well.
void TstDeviceR75Map::slotsInDeclarationOrder()
{
    QStringList names;
    const QMetaObject* meta = &DeviceR75::staticMetaObject;
    // Starting at methodOffset() leaves out the methods inherited from the base classes, such as
    // deleteLater() of QObject. moc numbers the slots in the order of their declaration, so
    // walking the index upwards gives that order.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Signals, invokable methods and non-public slots are skipped, so they can be added to the
        // class without touching this test.
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public) {
            // Types are compared in the normalized form of the meta-object system, where a const
            // reference to QString also reads "QString". A slot with a default argument would be
            // listed a second time with fewer parameters and fail here. The parentheses around the
            // braces keep the macro from splitting the list at its commas.
            QCOMPARE(method.parameterTypes(), QByteArrayList({"QString", "QString", "QString"}));
            names.append(QString::fromLatin1(method.name()));
        }
    }
    // The expected list holds ten names, which are the slot names used in the rows of
    // frames_data(). A size mismatch fails as well as a wrong name.
    QCOMPARE(names, QStringList({"in_fieldSystem_attributeChanged", "in_fieldHead_attributeChanged",
                                 "in_fieldInput_attributeChanged", "in_fieldMixer_attributeChanged",
                                 "in_fieldEffect_attributeChanged", "in_fieldLoopback_attributeChanged",
                                 "in_fieldOutput_attributeChanged", "in_Others_attributeChanged",
                                 "in_Equalizer_attributeChanged", "in_Compressor_attributeChanged"}));
}

// Three calls on one device lead to four reports, because MUTE on Output_HP queues two. The test
// shows that a later call appends to the queue and neither replaces earlier reports nor gets
// between the two halves of the MUTE pair.
void TstDeviceR75Map::reportsQueueInCallOrder()
{
    DeviceR75 device;
    // The slots are called directly here and not by name, so this test also stops compiling if one
    // of the two is renamed.
    device.in_fieldSystem_attributeChanged("MainWindow", "Auth", "1");
    device.in_fieldOutput_attributeChanged("Output_HP", "MUTE", "1");
    // Goes to the same slot and object as the first call but with another attribute. If the queue
    // grouped or merged reports by source, this one would not come out last.
    device.in_fieldSystem_attributeChanged("MainWindow", "HeartBeat", "1");
    QCOMPARE(device.sender().pending(),
             QByteArrayList({QByteArray::fromHex("00 22 33 20 01 01 11 01 00 00 00 01 00 00 66 77"),
                             QByteArray::fromHex("00 22 33 20 01 01 63 04 00 00 00 01 00 00 66 77"),
                             QByteArray::fromHex("00 22 33 20 01 01 64 04 00 00 00 01 00 00 66 77"),
                             QByteArray::fromHex("00 22 33 20 01 01 11 24 00 00 00 01 00 00 66 77")}));
}

// The test class is declared in this source file and not in a header, so its meta-object code has
// to be pulled in by the include that follows. It must come after the class definition, and
// without it Q_OBJECT leaves undefined symbols at link time.
DECKHAND_TEST_GUILESS_MAIN(TstDeviceR75Map)

#include "tst_DeviceR75Map.moc"
