/*
 * Checks how a slot call on the ZT40 turns into output reports. A data table pairs a slot name, an
 * object name, an attribute and a value string with the reports that must end up in the sender's
 * queue. For each row, frames() builds a new device, invokes the slot by name and compares the
 * whole queue, so a missing, extra or reordered report fails alike. The other tests pin the
 * model's constants, its list of public slots and the report order over several calls. Nothing
 * starts the threads, so queued reports stay where they can be read.
 */
#include "support/TestMain.h"

#include "device/DeviceZT40.h"

#include <QByteArrayList>
#include <QMetaMethod>

// Golden frames of the ZT40 address map: every row of every table, one row per conversion kind, the
// two-frame, inverted, name-table and dropped cases. The expected output reports are literal bytes.
// No thread runs: the slots only queue their reports, and the queue is read back.
class TstDeviceZT40Map : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test ties this to frames() by the _data suffix and runs frames() once for each row it
    // adds. Renaming one of the two without the other breaks the link.
    void frames_data();
    void frames();
    void modelConstants();
    void slotsInDeclarationOrder();
    void reportsQueueInCallOrder();
};

// In the expected reports, 00 22 33 20 01 01 comes first, then a two-byte address, a four-byte
// value and 00 00 66 77. Address and value have their high byte first. For example, 21 05 00 00 00
// 28 in the middle means value 0x28, which is 40, at address 0x2105. The value column holds text
// because the slots take three strings and do the conversion themselves.
void TstDeviceZT40Map::frames_data()
{
    // The column names and types must match the QFETCH lines in frames(), since Qt Test looks the
    // columns up by name at run time. The slot name is a QByteArray because invokeMethod takes a
    // plain char pointer.
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");
    // The list holds one hex string for each report, in the order they are queued. An empty list
    // is an expectation too: the call must queue nothing.
    QTest::addColumn<QByteArrayList>("expected");

    // In these rows the high address byte names a group and the low byte an item in it. System
    // requests and device settings share group 0x11, and Auth is item 0x01.
    QTest::newRow("fieldSystem MainWindow Auth=1")
        << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("Auth") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 11 01 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldSystem MainWindow HeartBeat=1")
        << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("HeartBeat")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0B 00 00 00 01 00 00 66 77"};
    // NeedSync is at 0x1109 here, while the R75 sends it to 0x1126. Addresses belong to a model
    // and cannot be carried over from one to the other.
    QTest::newRow("fieldSystem MainWindow NeedSync=1")
        << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("NeedSync") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 11 09 00 00 00 01 00 00 66 77"};
    // The same attribute with Save_ in front queues nothing, so the name has to match as a whole
    // and not just by its ending. Other slots have a row of this kind as well, because each one
    // has to ignore the prefix.
    QTest::newRow("fieldSystem MainWindow Save_NeedSync=1")
        << QByteArray("in_fieldSystem_attributeChanged") << QString("MainWindow") << QString("Save_NeedSync")
        << QString("1") << QByteArrayList{};
    // The object name is part of the key: Auth is known, but not for this object.
    QTest::newRow("fieldSystem Other Auth=1") << QByteArray("in_fieldSystem_attributeChanged") << QString("Other")
                                              << QString("Auth") << QString("1") << QByteArrayList{};
    // The number passes through unchanged, so 2 arrives as 00 00 00 02. Using 2 rather than 1
    // shows that the value is forwarded and not turned into a flag.
    QTest::newRow("fieldHead WorkspaceDownload Clicked=2")
        << QByteArray("in_fieldHead_attributeChanged") << QString("WorkspaceDownload") << QString("Clicked")
        << QString("2") << QByteArrayList{"00 22 33 20 01 01 11 05 00 00 00 02 00 00 66 77"};
    // Brightness arrives as a name and is sent as its number: Dim is 0, Normal 1 and Bright 2.
    // Since 0 is a real setting that must be sent, it cannot double as the mark for an unknown
    // name.
    QTest::newRow("fieldHead SettingsDevice Brightness=Dim")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Dim") << QByteArrayList{"00 22 33 20 01 01 11 02 00 00 00 00 00 00 66 77"};
    QTest::newRow("fieldHead SettingsDevice Brightness=Normal")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Normal") << QByteArrayList{"00 22 33 20 01 01 11 02 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldHead SettingsDevice Brightness=Bright")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Bright") << QByteArrayList{"00 22 33 20 01 01 11 02 00 00 00 02 00 00 66 77"};
    // An unknown brightness name drops the whole call. The audio source rows further down behave
    // differently: there an unknown name is still sent, as -1.
    QTest::newRow("fieldHead SettingsDevice Brightness=Max")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Brightness")
        << QString("Max") << QByteArrayList{};
    // These mode names count from 1, not from 0 as the brightness names do: Mobile mode is 1, Live
    // streaming mode 2 and Pro audio mode 3.
    QTest::newRow("fieldHead SettingsDevice FirmwareSelected=Mobile mode")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("Mobile mode") << QByteArrayList{"00 22 33 20 01 01 11 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldHead SettingsDevice FirmwareSelected=Live streaming mode")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("Live streaming mode") << QByteArrayList{"00 22 33 20 01 01 11 07 00 00 00 02 00 00 66 77"};
    QTest::newRow("fieldHead SettingsDevice FirmwareSelected=Pro audio mode")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("Pro audio mode") << QByteArrayList{"00 22 33 20 01 01 11 07 00 00 00 03 00 00 66 77"};
    // Differs from the row above only in its first letter, so the lookup must be case-sensitive.
    QTest::newRow("fieldHead SettingsDevice FirmwareSelected=pro audio mode")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("FirmwareSelected")
        << QString("pro audio mode") << QByteArrayList{};
    QTest::newRow("fieldHead SettingsDevice RestoreDefault=1")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("RestoreDefault")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0C 00 00 00 01 00 00 66 77"};
    // The Sa_ settings do not sit in one run of addresses. This one and Sa_auto_power are at
    // 0x1103 and 0x1104, and the others go from 0x110E to 0x1113. Items in between belong to other
    // controls, such as 0x1109 for NeedSync and 0x110B for HeartBeat, so an address cannot be
    // worked out by counting on from its neighbour.
    QTest::newRow("fieldHead SettingsDevice Sa_vu_style=2")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Sa_vu_style")
        << QString("2") << QByteArrayList{"00 22 33 20 01 01 11 03 00 00 00 02 00 00 66 77"};
    QTest::newRow("fieldHead SettingsDevice Sa_auto_power=1")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Sa_auto_power")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldHead SettingsDevice Sa_volume_memory=1")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Sa_volume_memory")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0E 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldHead SettingsDevice Sa_PEQ_memory=1")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Sa_PEQ_memory")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0F 00 00 00 01 00 00 66 77"};
    // This row and the next two send 3, 4 and 5 to the neighbouring addresses 0x1110, 0x1111 and
    // 0x1112. With different values, a mix-up between the three buttons shows in the address and
    // the value together.
    QTest::newRow("fieldHead SettingsDevice Sa_double_click=3")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Sa_double_click")
        << QString("3") << QByteArrayList{"00 22 33 20 01 01 11 10 00 00 00 03 00 00 66 77"};
    QTest::newRow("fieldHead SettingsDevice Sa_long_press_top_button=4")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("Sa_long_press_top_button") << QString("4")
        << QByteArrayList{"00 22 33 20 01 01 11 11 00 00 00 04 00 00 66 77"};
    QTest::newRow("fieldHead SettingsDevice Sa_long_press_bottom_button=5")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice")
        << QString("Sa_long_press_bottom_button") << QString("5")
        << QByteArrayList{"00 22 33 20 01 01 11 12 00 00 00 05 00 00 66 77"};
    QTest::newRow("fieldHead SettingsDevice Sa_device_language=1")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Sa_device_language")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 13 00 00 00 01 00 00 66 77"};
    // A different object name, but the same slot and the same address group as SettingsDevice.
    QTest::newRow("fieldHead SettingsAbout UpdateFirmware=1")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsAbout") << QString("UpdateFirmware")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 0D 00 00 00 01 00 00 66 77"};
    // Workspace and WorkspaceDownload are separate objects with separate items, 0x1108 here and
    // 0x1105 for the download, so the object name must not be matched by its beginning alone.
    QTest::newRow("fieldHead Workspace LoadSettings=1")
        << QByteArray("in_fieldHead_attributeChanged") << QString("Workspace") << QString("LoadSettings")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 11 08 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldHead SettingsDevice Save_Sa_vu_style=2")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Save_Sa_vu_style")
        << QString("2") << QByteArrayList{};
    // The object is known but this attribute has no address, so the call ends without a report.
    QTest::newRow("fieldHead SettingsDevice Bluetooth=1")
        << QByteArray("in_fieldHead_attributeChanged") << QString("SettingsDevice") << QString("Bluetooth")
        << QString("1") << QByteArrayList{};
    // The high byte selects the input: 0x21 for IN1, 0x22 for IN2 and 0x23 for OTGIN. The low byte
    // selects the control and keeps its meaning across the three: 0x01 MUTE, 0x02 48V, 0x03 INST,
    // 0x05 GAIN and 0x09 ANTI.
    QTest::newRow("fieldInput Input_IN1 MUTE=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 21 01 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN1 48V=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("48V") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 21 02 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN1 INST=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("INST") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 21 03 00 00 00 01 00 00 66 77"};
    // Input gain is sent as a plain whole number, so 40 becomes 0x28. Address 0x2105 is the gain
    // on this model but the mute of the same input on the R75, so a frame meant for the other
    // model would change the wrong control.
    QTest::newRow("fieldInput Input_IN1 GAIN=40")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("GAIN") << QString("40")
        << QByteArrayList{"00 22 33 20 01 01 21 05 00 00 00 28 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN1 ANTI=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("ANTI") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 21 09 00 00 00 01 00 00 66 77"};
    // XLR is a known microphone name, yet IN1 has no MIC item and the call is dropped. Only the
    // IN2 rows below expect a report for it.
    QTest::newRow("fieldInput Input_IN1 MIC=XLR")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("MIC") << QString("XLR")
        << QByteArrayList{};
    QTest::newRow("fieldInput Input_IN2 MUTE=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 22 01 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN2 48V=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("48V") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 22 02 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN2 INST=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("INST") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 22 03 00 00 00 01 00 00 66 77"};
    // Negative values are sent as 32-bit two's complement, high byte first: -2 is FF FF FF FE. A
    // conversion to fewer bits without sign extension would leave zeros at the front.
    QTest::newRow("fieldInput Input_IN2 GAIN=-2")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("GAIN") << QString("-2")
        << QByteArrayList{"00 22 33 20 01 01 22 05 FF FF FF FE 00 00 66 77"};
    // XLR is sent as 1 and MicHP as 2, both to 0x2206.
    QTest::newRow("fieldInput Input_IN2 MIC=XLR")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MIC") << QString("XLR")
        << QByteArrayList{"00 22 33 20 01 01 22 06 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_IN2 MIC=MicHP")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MIC") << QString("MicHP")
        << QByteArrayList{"00 22 33 20 01 01 22 06 00 00 00 02 00 00 66 77"};
    // A name outside the table queues nothing, even though the object and the attribute are both
    // known.
    QTest::newRow("fieldInput Input_IN2 MIC=Mic1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("MIC") << QString("Mic1")
        << QByteArrayList{};
    QTest::newRow("fieldInput Input_IN2 ANTI=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN2") << QString("ANTI") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 22 09 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldInput Input_OTGIN MUTE=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 23 01 00 00 00 01 00 00 66 77"};
    // -6 becomes FF FF FF FA, in the same signed form as the IN2 gain.
    QTest::newRow("fieldInput Input_OTGIN GAIN=-6")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("GAIN") << QString("-6")
        << QByteArrayList{"00 22 33 20 01 01 23 05 FF FF FF FA 00 00 66 77"};
    QTest::newRow("fieldInput Input_OTGIN ANTI=1")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_OTGIN") << QString("ANTI") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 23 09 00 00 00 01 00 00 66 77"};
    // The attribute exists for other inputs, but no input goes by this name.
    QTest::newRow("fieldInput Input_AUX GAIN=1") << QByteArray("in_fieldInput_attributeChanged") << QString("Input_AUX")
                                                 << QString("GAIN") << QString("1") << QByteArrayList{};
    QTest::newRow("fieldInput Input_IN1 Save_GAIN=40")
        << QByteArray("in_fieldInput_attributeChanged") << QString("Input_IN1") << QString("Save_GAIN") << QString("40")
        << QByteArrayList{};
    // A mixer address is built from both names. The mix letter and the side after GainM give the
    // high byte: MixA is 0x41 for left and 0x42 for right, MixB 0x43 and 0x44, MixC 0x45 and 0x46,
    // MixD 0x47 and 0x48. The object and the side after the second C give the low byte, odd for
    // left and even for right. Mixer_IN12 starts at 0x01, so this row gives 0x4101.
    QTest::newRow("fieldMixer Mixer_IN12 MixA_GainMLCL=9")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("MixA_GainMLCL")
        << QString("9") << QByteArrayList{"00 22 33 20 01 01 41 01 00 00 00 09 00 00 66 77"};
    QTest::newRow("fieldMixer Mixer_IN12 MixA_GainMRCR=9")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("MixA_GainMRCR")
        << QString("9") << QByteArrayList{"00 22 33 20 01 01 42 02 00 00 00 09 00 00 66 77"};
    // MixD with the right mix side gives 0x48, and the left channel of OTGIN gives 0x05, hence
    // 0x4805. The two sides differ on purpose here: if they were swapped, the row would give
    // 0x4706 instead.
    QTest::newRow("fieldMixer Mixer_OTGIN MixD_GainMRCL=77")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_OTGIN") << QString("MixD_GainMRCL")
        << QString("77") << QByteArrayList{"00 22 33 20 01 01 48 05 00 00 00 4D 00 00 66 77"};
    // The opposite crossing: MixB with the left mix side gives 0x43 and the right channel of OTGIN
    // gives 0x06.
    QTest::newRow("fieldMixer Mixer_OTGIN MixB_GainMLCR=77")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_OTGIN") << QString("MixB_GainMLCR")
        << QString("77") << QByteArrayList{"00 22 33 20 01 01 43 06 00 00 00 4D 00 00 66 77"};
    // FX uses the low bytes 0x07 and 0x08. This row and the next keep both sides equal and step
    // both bytes together, from 0x4507 to 0x4608.
    QTest::newRow("fieldMixer Mixer_FX MixC_GainMLCL=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_FX") << QString("MixC_GainMLCL")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 45 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldMixer Mixer_FX MixC_GainMRCR=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_FX") << QString("MixC_GainMRCR")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 46 08 00 00 00 01 00 00 66 77"};
    // From here the four playback objects take successive pairs of low bytes: PB12 has 0x09 and
    // 0x0A, PB34 0x0B and 0x0C, PB56 0x0D and 0x0E, PB78 0x0F and 0x10. Each row tests one cell of
    // this grid rather than all of them.
    QTest::newRow("fieldMixer Mixer_PB12 MixB_GainMRCL=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB12") << QString("MixB_GainMRCL")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 44 09 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldMixer Mixer_PB34 MixD_GainMLCR=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB34") << QString("MixD_GainMLCR")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 47 0C 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldMixer Mixer_PB56 MixA_GainMLCL=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB56") << QString("MixA_GainMLCL")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 41 0D 00 00 00 01 00 00 66 77"};
    // The last pair crosses a hex digit: the right channel of PB78 is 0x10, decimal 16, not 0x0F
    // plus a carry into the high byte.
    QTest::newRow("fieldMixer Mixer_PB78 MixA_GainMLCR=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_PB78") << QString("MixA_GainMLCR")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 41 10 00 00 00 01 00 00 66 77"};
    // The letters end at MixD. Carrying the pattern on would give 0x49 for MixE, and the empty
    // list requires that no such address is made up.
    QTest::newRow("fieldMixer Mixer_OTGIN MixE_GainMLCL=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_OTGIN") << QString("MixE_GainMLCL")
        << QString("1") << QByteArrayList{};
    // The attribute is valid, but an unknown object gives no low byte, so there is nothing to
    // send.
    QTest::newRow("fieldMixer Mixer_AUX MixA_GainMLCL=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_AUX") << QString("MixA_GainMLCL")
        << QString("1") << QByteArrayList{};
    QTest::newRow("fieldMixer Mixer_IN12 Save_MixA_GainMLCL=1")
        << QByteArray("in_fieldMixer_attributeChanged") << QString("Mixer_IN12") << QString("Save_MixA_GainMLCL")
        << QString("1") << QByteArrayList{};
    // Here the input number is part of the attribute and not of the object name. It selects the
    // high byte, 0x81 or 0x82, while dial and level keep the low bytes 0x05 and 0x01.
    QTest::newRow("fieldEffect Effect_Integration Input1Dial=1")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Input1Dial")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 81 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration Input2Dial=2")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Input2Dial")
        << QString("2") << QByteArrayList{"00 22 33 20 01 01 82 05 00 00 00 02 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration Input1Level=3")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Input1Level")
        << QString("3") << QByteArrayList{"00 22 33 20 01 01 81 01 00 00 00 03 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration Input2Level=4")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Input2Level")
        << QString("4") << QByteArrayList{"00 22 33 20 01 01 82 01 00 00 00 04 00 00 66 77"};
    // The controls of the effect path itself use high byte 0x83: SliderFx at 0x01, MuteFX at 0x03
    // and ProcessMode at 0x04.
    QTest::newRow("fieldEffect Effect_Integration MuteFX=1")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("MuteFX")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 83 03 00 00 00 01 00 00 66 77"};
    // 50 is sent as 0x32, a plain whole number with no gain conversion.
    QTest::newRow("fieldEffect Effect_Integration SliderFx=50")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("SliderFx")
        << QString("50") << QByteArrayList{"00 22 33 20 01 01 83 01 00 00 00 32 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration ProcessMode=2")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("ProcessMode")
        << QString("2") << QByteArrayList{"00 22 33 20 01 01 83 04 00 00 00 02 00 00 66 77"};
    // The delay controls fill the low bytes 0x02 to 0x08 of group 0x85 in the order of these rows,
    // from Delay to Channel.
    QTest::newRow("fieldEffect Effect_Integration Delay=1")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Delay")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 85 02 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration Unit=1")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Unit")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 85 03 00 00 00 01 00 00 66 77"};
    // 250 is 0xFA, which has the top bit of its byte set, yet the three bytes before it stay 00.
    // The number is widened as a 32-bit integer and not as a signed byte, which would have sent
    // -6.
    QTest::newRow("fieldEffect Effect_Integration Time=250")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Time")
        << QString("250") << QByteArrayList{"00 22 33 20 01 01 85 04 00 00 00 FA 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration BPM=120")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("BPM")
        << QString("120") << QByteArrayList{"00 22 33 20 01 01 85 05 00 00 00 78 00 00 66 77"};
    // This is a key of its own beside BPM, with address 0x8506 against 0x8505. The attribute is
    // matched as spelled here, and the value 121 keeps the two rows apart.
    QTest::newRow("fieldEffect Effect_Integration BMPLineEdit=121")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("BMPLineEdit")
        << QString("121") << QByteArrayList{"00 22 33 20 01 01 85 06 00 00 00 79 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration Feedback=30")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Feedback")
        << QString("30") << QByteArrayList{"00 22 33 20 01 01 85 07 00 00 00 1E 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration Channel=2")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Channel")
        << QString("2") << QByteArrayList{"00 22 33 20 01 01 85 08 00 00 00 02 00 00 66 77"};
    // The object accepts many attributes, but this one has no address and is ignored.
    QTest::newRow("fieldEffect Effect_Integration PingPong=1")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("PingPong")
        << QString("1") << QByteArrayList{};
    // As an attribute, Bypass is not mapped. The next row shows the same word as a value of
    // ReverbType, where it is valid, so the two uses must be kept apart.
    QTest::newRow("fieldEffect Effect_Integration Bypass=1")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Bypass")
        << QString("1") << QByteArrayList{};
    // Reverb types are sent as numbers that start at 1: Bypass 1, studio 2, live 3 and hall 4.
    QTest::newRow("fieldEffect Effect_Integration ReverbType=Bypass")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("ReverbType")
        << QString("Bypass") << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration ReverbType=STUDIO")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("ReverbType")
        << QString("STUDIO") << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 02 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration ReverbType=LIVE")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("ReverbType")
        << QString("LIVE") << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 03 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration ReverbType=HALL")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("ReverbType")
        << QString("HALL") << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 04 00 00 66 77"};
    // The types other than Bypass are accepted in two spellings, all capitals and a leading
    // capital, and both give the same number. Removing either spelling from the table would
    // silently drop the calls that use it.
    QTest::newRow("fieldEffect Effect_Integration ReverbType=Studio")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("ReverbType")
        << QString("Studio") << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 02 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration ReverbType=Live")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("ReverbType")
        << QString("Live") << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 03 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration ReverbType=Hall")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("ReverbType")
        << QString("Hall") << QByteArrayList{"00 22 33 20 01 01 86 01 00 00 00 04 00 00 66 77"};
    // The two spellings are separate entries and not a case-insensitive match, so all lower case
    // is unknown and queues nothing.
    QTest::newRow("fieldEffect Effect_Integration ReverbType=hall")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("ReverbType")
        << QString("hall") << QByteArrayList{};
    // The remaining reverb controls continue in group 0x86 after the type: Room 0x02, DryWet 0x03,
    // Decay 0x04 and Width 0x05. The first three send their number as it is.
    QTest::newRow("fieldEffect Effect_Integration Room=20")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Room")
        << QString("20") << QByteArrayList{"00 22 33 20 01 01 86 02 00 00 00 14 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration DryWet=40")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("DryWet")
        << QString("40") << QByteArrayList{"00 22 33 20 01 01 86 03 00 00 00 28 00 00 66 77"};
    QTest::newRow("fieldEffect Effect_Integration Decay=60")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Decay")
        << QString("60") << QByteArrayList{"00 22 33 20 01 01 86 04 00 00 00 3C 00 00 66 77"};
    // Width is a fraction sent in hundredths, so 0.58 becomes 58, or 0x3A. In double arithmetic
    // 0.58 times 100 lands just below 58, and cutting off the decimals would give 57, so this
    // value also checks that the scaled number is brought to the nearest whole one.
    QTest::newRow("fieldEffect Effect_Integration Width=0.58")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Width")
        << QString("0.58") << QByteArrayList{"00 22 33 20 01 01 86 05 00 00 00 3A 00 00 66 77"};
    // Qt reads "nan" as a valid double, so a check for a failed parse does not stop it. Converting
    // NaN to an integer is undefined in C++, so the call has to end before that step.
    QTest::newRow("fieldEffect Effect_Integration Width=nan")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Integration") << QString("Width")
        << QString("nan") << QByteArrayList{};
    // The value is fine and Width is known, but only for Effect_Integration.
    QTest::newRow("fieldEffect Effect_Reverb Width=0.5")
        << QByteArray("in_fieldEffect_attributeChanged") << QString("Effect_Reverb") << QString("Width")
        << QString("0.5") << QByteArrayList{};
    // A loopback pair has two high bytes, left and right: 0x91 and 0x92 for LB12, then 0x93 and
    // 0x94, 0x95 and 0x96, 0x97 and 0x98 for the others. The source applies to the pair as a whole
    // and is sent once, to the left byte with item 0x02.
    QTest::newRow("fieldLoopback Loopback_LB12 AudioSource=Mix A")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("AudioSource")
        << QString("Mix A") << QByteArrayList{"00 22 33 20 01 01 91 02 00 00 00 01 00 00 66 77"};
    // Loopback gain is given in decibels and sent as a linear factor scaled by 2^25. For 0 dB the
    // factor is 1.0, which gives 33554432 or 0x02000000. So a gain of 0 must not be mistaken for
    // silence.
    QTest::newRow("fieldLoopback Loopback_LB12 GAINLeft=0")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 91 03 02 00 00 00 00 00 66 77"};
    // -90 is the bottom of the scale and is sent as exact 0. The formula alone would give about
    // 1061, so this end is a case of its own.
    QTest::newRow("fieldLoopback Loopback_LB12 GAINRight=-90")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB12") << QString("GAINRight")
        << QString("-90") << QByteArrayList{"00 22 33 20 01 01 92 03 00 00 00 00 00 00 66 77"};
    // The source number comes from a table of names. In these rows Mix A is 1, Mix B 2, IN 1 4,
    // OTG IN 7, FX 8 and Playback 7/8 12, sent as 0x0C.
    QTest::newRow("fieldLoopback Loopback_LB34 AudioSource=Playback 7/8")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("AudioSource")
        << QString("Playback 7/8") << QByteArrayList{"00 22 33 20 01 01 93 02 00 00 00 0C 00 00 66 77"};
    // Above 0 dB the factor exceeds 1: 10^(6/20) is about 1.99526, and times 2^25 that gives
    // 66949893, or 0x03FD9305. The result goes past 0x02000000, so 0 dB is not the upper limit.
    QTest::newRow("fieldLoopback Loopback_LB34 GAINLeft=6")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("GAINLeft")
        << QString("6") << QByteArrayList{"00 22 33 20 01 01 93 03 03 FD 93 05 00 00 66 77"};
    // Just above the bottom the formula applies again: 10^(-89.9/20) times 2^25 is about 1073.4,
    // which is sent as 1073 or 0x0431. Together with the -90 row this fixes where the jump to 0
    // lies.
    QTest::newRow("fieldLoopback Loopback_LB34 GAINRight=-89.9")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB34") << QString("GAINRight")
        << QString("-89.9") << QByteArrayList{"00 22 33 20 01 01 94 03 00 00 04 31 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_LB56 AudioSource=OTG IN")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("AudioSource")
        << QString("OTG IN") << QByteArrayList{"00 22 33 20 01 01 95 02 00 00 00 07 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_LB56 GAINLeft=0")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 95 03 02 00 00 00 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_LB56 GAINRight=0")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB56") << QString("GAINRight")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 96 03 02 00 00 00 00 00 66 77"};
    // An unknown source name is not dropped but sent as -1, which is FF FF FF FF. This differs
    // from the brightness, microphone and reverb names, where an unknown name queues nothing, so
    // the lookups cannot simply share one rule for a miss.
    QTest::newRow("fieldLoopback Loopback_LB78 AudioSource=Playback 9/10")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("AudioSource")
        << QString("Playback 9/10") << QByteArrayList{"00 22 33 20 01 01 97 02 FF FF FF FF 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_LB78 AudioSource=FX")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("AudioSource")
        << QString("FX") << QByteArrayList{"00 22 33 20 01 01 97 02 00 00 00 08 00 00 66 77"};
    // 0 dB is repeated for the last pair because these rows test the addresses 0x9703 and 0x9803;
    // the conversion is covered by the rows above.
    QTest::newRow("fieldLoopback Loopback_LB78 GAINLeft=0")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("GAINLeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 97 03 02 00 00 00 00 00 66 77"};
    QTest::newRow("fieldLoopback Loopback_LB78 GAINRight=0")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_LB78") << QString("GAINRight")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 98 03 02 00 00 00 00 00 66 77"};
    // Neither this object nor a loopback MUTE appears in a row that expects a report.
    QTest::newRow("fieldLoopback Loopback_A MUTE=1")
        << QByteArray("in_fieldLoopback_attributeChanged") << QString("Loopback_A") << QString("MUTE") << QString("1")
        << QByteArrayList{};
    // Outputs follow the same layout as the loopbacks: HP has 0x31 for left and 0x32 for right,
    // OTGOUT 0x33 and 0x34, and the source goes once to the left byte.
    QTest::newRow("fieldOutput Output_HP AudioSource=Mix B")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("AudioSource")
        << QString("Mix B") << QByteArrayList{"00 22 33 20 01 01 31 02 00 00 00 02 00 00 66 77"};
    // The attribute has the same name as in the loopback slot, but here the number is sent
    // unscaled: -12 becomes FF FF FF F4. Using the loopback conversion here would send a large
    // positive factor instead.
    QTest::newRow("fieldOutput Output_HP GAINLeft=-12")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("GAINLeft")
        << QString("-12") << QByteArrayList{"00 22 33 20 01 01 31 03 FF FF FF F4 00 00 66 77"};
    QTest::newRow("fieldOutput Output_HP GAINRight=-12")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("GAINRight")
        << QString("-12") << QByteArrayList{"00 22 33 20 01 01 32 03 FF FF FF F4 00 00 66 77"};
    // One attribute stands for both sides, so a single call queues two reports with the same
    // value, left before right. The comparison covers the order as well.
    QTest::newRow("fieldOutput Output_HP MUTE=1")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 31 04 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 32 04 00 00 00 01 00 00 66 77"};
    // The one-sided forms use the same two addresses as MUTE but queue only their own report.
    QTest::newRow("fieldOutput Output_HP MUTELeft=1")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTELeft") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 31 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldOutput Output_HP MUTERight=1")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("MUTERight") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 32 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("fieldOutput Output_OTGOUT AudioSource=IN 1")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("AudioSource")
        << QString("IN 1") << QByteArrayList{"00 22 33 20 01 01 33 02 00 00 00 04 00 00 66 77"};
    // An unknown source gives -1 here too, as it does for the loopbacks.
    QTest::newRow("fieldOutput Output_OTGOUT AudioSource=Mix E")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("AudioSource")
        << QString("Mix E") << QByteArrayList{"00 22 33 20 01 01 33 02 FF FF FF FF 00 00 66 77"};
    QTest::newRow("fieldOutput Output_OTGOUT GAINLeft=3")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("GAINLeft")
        << QString("3") << QByteArrayList{"00 22 33 20 01 01 33 03 00 00 00 03 00 00 66 77"};
    QTest::newRow("fieldOutput Output_OTGOUT GAINRight=3")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("GAINRight")
        << QString("3") << QByteArrayList{"00 22 33 20 01 01 34 03 00 00 00 03 00 00 66 77"};
    QTest::newRow("fieldOutput Output_OTGOUT MUTE=1")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTE") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 33 04 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 34 04 00 00 00 01 00 00 66 77"};
    // 0 is a real command, to unmute, and has to be sent. A slot that skipped zero values would
    // leave the output muted.
    QTest::newRow("fieldOutput Output_OTGOUT MUTELeft=0")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTELeft")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 33 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("fieldOutput Output_OTGOUT MUTERight=0")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_OTGOUT") << QString("MUTERight")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 34 04 00 00 00 00 00 00 66 77"};
    QTest::newRow("fieldOutput Output_HP Save_MUTE=1")
        << QByteArray("in_fieldOutput_attributeChanged") << QString("Output_HP") << QString("Save_MUTE") << QString("1")
        << QByteArrayList{};
    // Without an @ in the object name, the attribute belongs to the equalizer as a whole. HP keeps
    // these items in group 0x6B, and the two inputs share group 0x5B.
    QTest::newRow("Equalizer EQ_HP Switch=1")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 6B 07 00 00 00 01 00 00 66 77"};
    // Only one report is queued, although the band rows for EQ_HP below queue two.
    QTest::newRow("Equalizer EQ_HP GainInputLeft=-4")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("GainInputLeft") << QString("-4")
        << QByteArrayList{"00 22 33 20 01 01 6B 11 FF FF FF FC 00 00 66 77"};
    // This reuses the gain addresses of the HP output, 0x3103 and 0x3203, and writes both sides
    // despite the word Left. The decimals are cut off towards zero, so -7.9 becomes -7, or FF FF
    // FF F9; rounding down or to the nearest would give -8.
    QTest::newRow("Equalizer EQ_HP GainOutputLeft=-7.9")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP") << QString("GainOutputLeft")
        << QString("-7.9")
        << QByteArrayList{"00 22 33 20 01 01 31 03 FF FF FF F9 00 00 66 77",
                          "00 22 33 20 01 01 32 03 FF FF FF F9 00 00 66 77"};
    QTest::newRow("Equalizer EQ_IN1 Switch=1")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 5B 07 00 00 00 01 00 00 66 77"};
    // Without a band, Gain is sent as a whole number, so -3 is FF FF FF FD. The gain of a single
    // band is sent in tenths, so the same attribute name converts in two ways, depending on the @.
    QTest::newRow("Equalizer EQ_IN1 Gain=-3")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1") << QString("Gain") << QString("-3")
        << QByteArrayList{"00 22 33 20 01 01 5B 06 FF FF FF FD 00 00 66 77"};
    // IN2 lies 8 above IN1 in the same group: the switch moves from 0x07 to 0x0F, and the gain
    // from 0x06 to 0x0E.
    QTest::newRow("Equalizer EQ_IN2 Switch=1")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 5B 0F 00 00 00 01 00 00 66 77"};
    QTest::newRow("Equalizer EQ_IN2 Gain=2")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2") << QString("Gain") << QString("2")
        << QByteArrayList{"00 22 33 20 01 01 5B 0E 00 00 00 02 00 00 66 77"};
    // The number after @ is the band and is added to the group base, so band 1 of HP is 0x60 + 1 =
    // 0x61. The low bytes are 0x01 Switch, 0x02 Type, 0x03 Gain, 0x04 Freq and 0x05 Q. HP bands
    // are written twice, the second time 8 higher. Type counts from 0 in the interface and from 1
    // in the report, so 0 is sent as 1.
    QTest::newRow("Equalizer EQ_HP@1 Type=0")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@1") << QString("Type") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 61 02 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 61 0A 00 00 00 01 00 00 66 77"};
    // A band number with two digits: 0x60 + 10 is 0x6A. Reading only the first digit after the @
    // would address band 1.
    QTest::newRow("Equalizer EQ_HP@10 Switch=1")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@10") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 6A 01 00 00 00 01 00 00 66 77",
                          "00 22 33 20 01 01 6A 09 00 00 00 01 00 00 66 77"};
    // Q is sent in ten-thousandths, so 0.1006 becomes 1006, or 0x03EE, and all four decimals
    // survive.
    QTest::newRow("Equalizer EQ_HP@4 Q=0.1006")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_HP@4") << QString("Q") << QString("0.1006")
        << QByteArrayList{"00 22 33 20 01 01 64 05 00 00 03 EE 00 00 66 77",
                          "00 22 33 20 01 01 64 0D 00 00 03 EE 00 00 66 77"};
    // Band gain is sent in tenths: 1.5 becomes 15. Input bands use base 0x50, so band 2 is 0x52.
    // An input has one channel, so one report is enough.
    QTest::newRow("Equalizer EQ_IN1@2 Gain=1.5")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@2") << QString("Gain") << QString("1.5")
        << QByteArrayList{"00 22 33 20 01 01 52 03 00 00 00 0F 00 00 66 77"};
    // The frequency is sent as a whole number with its decimals cut off: 125.9 becomes 125, or
    // 0x7D, where rounding would give 126.
    QTest::newRow("Equalizer EQ_IN1@3 Freq=125.9")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@3") << QString("Freq") << QString("125.9")
        << QByteArrayList{"00 22 33 20 01 01 53 04 00 00 00 7D 00 00 66 77"};
    // A negative gain in tenths: -4.5 becomes -45, or FF FF FF D3. The offset of 8 for IN2 turns
    // item 0x03 into 0x0B.
    QTest::newRow("Equalizer EQ_IN2@3 Gain=-4.5")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@3") << QString("Gain") << QString("-4.5")
        << QByteArrayList{"00 22 33 20 01 01 53 0B FF FF FF D3 00 00 66 77"};
    // 0.707 times 10000 is 7070, or 0x1B9E, and item 0x05 plus 8 is 0x0D.
    QTest::newRow("Equalizer EQ_IN2@4 Q=0.707")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@4") << QString("Q") << QString("0.707")
        << QByteArrayList{"00 22 33 20 01 01 54 0D 00 00 1B 9E 00 00 66 77"};
    // Cutting off towards zero turns -0.5 into 0. Rounding down would give -1 and send FF FF FF
    // FF.
    QTest::newRow("Equalizer EQ_IN2@1 Freq=-0.5")
        << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@1") << QString("Freq") << QString("-0.5")
        << QByteArrayList{"00 22 33 20 01 01 51 0C 00 00 00 00 00 00 66 77"};
    // Bands count from 1. Accepting band 0 would give 0x50, outside the bands shown here, so the
    // call is dropped.
    QTest::newRow("Equalizer EQ_IN2@0 Gain=1") << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN2@0")
                                               << QString("Gain") << QString("1") << QByteArrayList{};
    // The band is valid but there is no such input, so the part before the @ is checked as well.
    QTest::newRow("Equalizer EQ_IN3@1 Gain=1") << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN3@1")
                                               << QString("Gain") << QString("1") << QByteArrayList{};
    // Object and band are both valid; only the attribute is unknown.
    QTest::newRow("Equalizer EQ_IN1@1 Slope=1") << QByteArray("in_Equalizer_attributeChanged") << QString("EQ_IN1@1")
                                                << QString("Slope") << QString("1") << QByteArrayList{};
    // The compressor switch is inverted: on in the interface is sent as 0, and off as 1. The row
    // for IN2 below covers the other direction. Group 0x73 belongs to IN1 and 0x74 to IN2, with
    // the same low bytes in both.
    QTest::newRow("Compressor Compressor_IN1 Switch=1")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Switch")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 73 01 00 00 00 00 00 00 66 77"};
    // The threshold is sent as a signed whole number, so -18 is FF FF FF EE, with no scaling.
    QTest::newRow("Compressor Compressor_IN1 Threshold=-18")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Threshold")
        << QString("-18") << QByteArrayList{"00 22 33 20 01 01 73 02 FF FF FF EE 00 00 66 77"};
    // The ratio is sent in tenths even when it is a whole number: 4 becomes 40, or 0x28. Sending 4
    // would mean a ratio of 0.4.
    QTest::newRow("Compressor Compressor_IN1 Ratio=4")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Ratio") << QString("4")
        << QByteArrayList{"00 22 33 20 01 01 73 03 00 00 00 28 00 00 66 77"};
    QTest::newRow("Compressor Compressor_IN1 Attack=1")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Attack")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 73 04 00 00 00 01 00 00 66 77"};
    QTest::newRow("Compressor Compressor_IN1 Release=2")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Release")
        << QString("2") << QByteArrayList{"00 22 33 20 01 01 73 05 00 00 00 02 00 00 66 77"};
    QTest::newRow("Compressor Compressor_IN1 Gain=3")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Gain") << QString("3")
        << QByteArrayList{"00 22 33 20 01 01 73 06 00 00 00 03 00 00 66 77"};
    // The automatic gain flag is not inverted, although the switch in the same group is. The
    // inversion belongs to a single attribute and not to flags in general.
    QTest::newRow("Compressor Compressor_IN1 GainAuto=1")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("GainAuto")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 73 07 00 00 00 01 00 00 66 77"};
    QTest::newRow("Compressor Compressor_IN1 Mix=80")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Mix") << QString("80")
        << QByteArrayList{"00 22 33 20 01 01 73 08 00 00 00 50 00 00 66 77"};
    // The other half of the inversion: off is sent as 1. This also shows that the switch is not
    // simply fixed at 0.
    QTest::newRow("Compressor Compressor_IN2 Switch=0")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN2") << QString("Switch")
        << QString("0") << QByteArrayList{"00 22 33 20 01 01 74 01 00 00 00 01 00 00 66 77"};
    // 2.5 becomes 25, or 0x19, so the decimal survives the scaling.
    QTest::newRow("Compressor Compressor_IN2 Ratio=2.5")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN2") << QString("Ratio")
        << QString("2.5") << QByteArrayList{"00 22 33 20 01 01 74 03 00 00 00 19 00 00 66 77"};
    QTest::newRow("Compressor Compressor_IN2 Mix=100")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN2") << QString("Mix") << QString("100")
        << QByteArrayList{"00 22 33 20 01 01 74 08 00 00 00 64 00 00 66 77"};
    // The plain name works on the R75, as stopWritesEverythingQueued in the thread tests shows,
    // but the ZT40 has one compressor for each input and needs the suffix to choose the group.
    QTest::newRow("Compressor Compressor Switch=1")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor") << QString("Switch") << QString("1")
        << QByteArrayList{};
    QTest::newRow("Compressor Compressor_IN1 Save_Ratio=4")
        << QByteArray("in_Compressor_attributeChanged") << QString("Compressor_IN1") << QString("Save_Ratio")
        << QString("4") << QByteArrayList{};
    // The expander mirrors the compressor with groups 0x75 and 0x76, the same low bytes and the
    // same inverted switch.
    QTest::newRow("Expander Expander_IN1 Switch=1")
        << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN1") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 75 01 00 00 00 00 00 00 66 77"};
    // Also in tenths: 1.5 becomes 15, or 0x0F.
    QTest::newRow("Expander Expander_IN1 Ratio=1.5")
        << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN1") << QString("Ratio") << QString("1.5")
        << QByteArrayList{"00 22 33 20 01 01 75 03 00 00 00 0F 00 00 66 77"};
    // -50 becomes FF FF FF CE.
    QTest::newRow("Expander Expander_IN2 Threshold=-50")
        << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN2") << QString("Threshold")
        << QString("-50") << QByteArrayList{"00 22 33 20 01 01 76 02 FF FF FF CE 00 00 66 77"};
    // Sent as 0, so this flag is not inverted here either.
    QTest::newRow("Expander Expander_IN2 GainAuto=0")
        << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN2") << QString("GainAuto") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 76 07 00 00 00 00 00 00 66 77"};
    // Attack, Release and Gain use three different numbers, 7, 8 and 9, at the successive items
    // 0x04, 0x05 and 0x06, so that two swapped entries would be noticed.
    QTest::newRow("Expander Expander_IN2 Attack=7")
        << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN2") << QString("Attack") << QString("7")
        << QByteArrayList{"00 22 33 20 01 01 76 04 00 00 00 07 00 00 66 77"};
    QTest::newRow("Expander Expander_IN2 Release=8")
        << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN2") << QString("Release") << QString("8")
        << QByteArrayList{"00 22 33 20 01 01 76 05 00 00 00 08 00 00 66 77"};
    QTest::newRow("Expander Expander_IN2 Gain=9")
        << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN2") << QString("Gain") << QString("9")
        << QByteArrayList{"00 22 33 20 01 01 76 06 00 00 00 09 00 00 66 77"};
    QTest::newRow("Expander Expander_IN1 Mix=10")
        << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN1") << QString("Mix") << QString("10")
        << QByteArrayList{"00 22 33 20 01 01 75 08 00 00 00 0A 00 00 66 77"};
    // There are groups for two inputs only. Counting on from 0x76 would give 0x77, which belongs
    // to the ducking controls.
    QTest::newRow("Expander Expander_IN3 Switch=1")
        << QByteArray("in_Expander_attributeChanged") << QString("Expander_IN3") << QString("Switch") << QString("1")
        << QByteArrayList{};
    // Noise reduction uses group 0x71 for IN1 and 0x72 for IN2, with the amount at item 0x02 and
    // the switch at 0x03.
    QTest::newRow("Denoise Denoise_IN1 NoiseReduction=30")
        << QByteArray("in_Denoise_attributeChanged") << QString("Denoise_IN1") << QString("NoiseReduction")
        << QString("30") << QByteArrayList{"00 22 33 20 01 01 71 02 00 00 00 1E 00 00 66 77"};
    // Unlike the compressor and the expander, this switch is sent as it is: 1 stays 1, and 0 stays
    // 0 in the IN2 row below.
    QTest::newRow("Denoise Denoise_IN1 Switch=1")
        << QByteArray("in_Denoise_attributeChanged") << QString("Denoise_IN1") << QString("Switch") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 71 03 00 00 00 01 00 00 66 77"};
    QTest::newRow("Denoise Denoise_IN2 NoiseReduction=31")
        << QByteArray("in_Denoise_attributeChanged") << QString("Denoise_IN2") << QString("NoiseReduction")
        << QString("31") << QByteArrayList{"00 22 33 20 01 01 72 02 00 00 00 1F 00 00 66 77"};
    QTest::newRow("Denoise Denoise_IN2 Switch=0")
        << QByteArray("in_Denoise_attributeChanged") << QString("Denoise_IN2") << QString("Switch") << QString("0")
        << QByteArrayList{"00 22 33 20 01 01 72 03 00 00 00 00 00 00 66 77"};
    QTest::newRow("Denoise Denoise_IN2 Save_Switch=0")
        << QByteArray("in_Denoise_attributeChanged") << QString("Denoise_IN2") << QString("Save_Switch") << QString("0")
        << QByteArrayList{};
    // Ducking is one unit for both inputs, so its object name carries no suffix and the shared
    // settings sit in group 0x77. -30 becomes FF FF FF E2.
    QTest::newRow("Ducking Ducking Threshold=-30")
        << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("Threshold") << QString("-30")
        << QByteArrayList{"00 22 33 20 01 01 77 01 FF FF FF E2 00 00 66 77"};
    QTest::newRow("Ducking Ducking Attack=10")
        << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("Attack") << QString("10")
        << QByteArrayList{"00 22 33 20 01 01 77 02 00 00 00 0A 00 00 66 77"};
    QTest::newRow("Ducking Ducking Reduction=12")
        << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("Reduction") << QString("12")
        << QByteArrayList{"00 22 33 20 01 01 77 03 00 00 00 0C 00 00 66 77"};
    // 200 is 0xC8, again with the top bit of its byte set and zeros before it.
    QTest::newRow("Ducking Ducking Release=200")
        << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("Release") << QString("200")
        << QByteArrayList{"00 22 33 20 01 01 77 04 00 00 00 C8 00 00 66 77"};
    // The input is part of the attribute here. The two mappings are neighbouring items of the same
    // group, 0x7705 and 0x7706.
    QTest::newRow("Ducking Ducking MapIN1=1")
        << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("MapIN1") << QString("1")
        << QByteArrayList{"00 22 33 20 01 01 77 05 00 00 00 01 00 00 66 77"};
    QTest::newRow("Ducking Ducking MapIN2=2")
        << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("MapIN2") << QString("2")
        << QByteArrayList{"00 22 33 20 01 01 77 06 00 00 00 02 00 00 66 77"};
    QTest::newRow("Ducking Ducking DuckingSwitchIN1=1")
        << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("DuckingSwitchIN1")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 77 07 00 00 00 01 00 00 66 77"};
    // The two switches differ in the high byte and not in the low one: 0x7707 for IN1 and 0x7807
    // for IN2. Following the pattern of the mappings would give 0x7708, which is not what is
    // expected.
    QTest::newRow("Ducking Ducking DuckingSwitchIN2=1")
        << QByteArray("in_Ducking_attributeChanged") << QString("Ducking") << QString("DuckingSwitchIN2")
        << QString("1") << QByteArrayList{"00 22 33 20 01 01 78 07 00 00 00 01 00 00 66 77"};
    // Without an input suffix the switch is unknown, and it is not applied to both inputs.
    QTest::newRow("Ducking Ducking DuckingSwitch=1") << QByteArray("in_Ducking_attributeChanged") << QString("Ducking")
                                                     << QString("DuckingSwitch") << QString("1") << QByteArrayList{};
    // The other way round: the suffix belongs to the attribute here, so an object name that
    // carries it is not recognised.
    QTest::newRow("Ducking Ducking_IN1 Threshold=-30")
        << QByteArray("in_Ducking_attributeChanged") << QString("Ducking_IN1") << QString("Threshold") << QString("-30")
        << QByteArrayList{};
}

// Runs one row from frames_data. A row passes only if the queue equals the expected list in
// length, order and bytes.
void TstDeviceZT40Map::frames()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, objectName);
    QFETCH(QString, attribute);
    QFETCH(QString, value);
    QFETCH(QByteArrayList, expected);

    QByteArrayList reports;
    for (const QByteArray& hex : expected) {
        reports.append(QByteArray::fromHex(hex));
        // fromHex skips characters that are not hex digits, so a mistyped literal would shorten
        // the report without any error. The length check reports that as a mistake in the table
        // rather than in the device.
        QCOMPARE(reports.last().size(), 16);
    }

    // A new device for each row starts with an empty queue, so no report can carry over from an
    // earlier row.
    DeviceZT40 device;
    // The direct connection runs the slot on this thread before invokeMethod returns, so the queue
    // is complete when it is read. The check of the result matters most for rows that expect
    // nothing: a misspelled slot name would leave the queue empty too and would otherwise pass.
    QVERIFY(QMetaObject::invokeMethod(&device, slot.constData(), Qt::DirectConnection, Q_ARG(QString, objectName),
                                      Q_ARG(QString, attribute), Q_ARG(QString, value)));
    QCOMPARE(device.sender().pending(), reports);
}

// The ids are those that the thread tests use to open the emulated device. The last two checks
// show that construction alone neither queues a report nor starts a thread.
void TstDeviceZT40Map::modelConstants()
{
    DeviceZT40 device;
    QCOMPARE(device.vid(), 0x152A);
    QCOMPARE(device.pid(), 0x875C);
    // The threshold is compared as text, digit for digit, and not as a number.
    QCOMPARE(device.firmwareVersionThreshold(), QString("7402333622"));
    QVERIFY(device.sender().pending().isEmpty());
    QVERIFY(!device.isRunning());
}

// Reads the slots back from Qt's meta-object. Callers that invoke them by name get no compiler
// error when a slot is renamed, so the names are pinned here, together with their order.
void TstDeviceZT40Map::slotsInDeclarationOrder()
{
    QStringList names;
    const QMetaObject* meta = &DeviceZT40::staticMetaObject;
    // Starting at methodOffset leaves out what the base classes contribute, so only methods
    // declared in DeviceZT40 itself are listed.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // Signals and non-public slots are skipped, so adding one of those does not affect the
        // list.
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public) {
            // The slots share one signature: object name, attribute and value, each a QString.
            // That is what lets frames() call them all with the same three arguments.
            QCOMPARE(method.parameterTypes(), QByteArrayList({"QString", "QString", "QString"}));
            names.append(QString::fromLatin1(method.name()));
        }
    }
    // The meta-object keeps slots in declaration order, so moving a declaration in the header
    // fails here as much as adding or removing one.
    QCOMPARE(names, QStringList({"in_fieldSystem_attributeChanged", "in_fieldHead_attributeChanged",
                                 "in_fieldInput_attributeChanged", "in_fieldMixer_attributeChanged",
                                 "in_fieldEffect_attributeChanged", "in_fieldLoopback_attributeChanged",
                                 "in_fieldOutput_attributeChanged", "in_Equalizer_attributeChanged",
                                 "in_Compressor_attributeChanged", "in_Expander_attributeChanged",
                                 "in_Denoise_attributeChanged", "in_Ducking_attributeChanged"}));
}

// Makes three calls that give four reports, because MUTE takes one for each side. Both mute
// reports have to stay together between Auth and HeartBeat, which shows that a call queues its
// reports at once and that the sender keeps the order across different slots.
void TstDeviceZT40Map::reportsQueueInCallOrder()
{
    DeviceZT40 device;
    device.in_fieldSystem_attributeChanged("MainWindow", "Auth", "1");
    device.in_fieldOutput_attributeChanged("Output_HP", "MUTE", "1");
    device.in_fieldSystem_attributeChanged("MainWindow", "HeartBeat", "1");
    QCOMPARE(device.sender().pending(),
             QByteArrayList({QByteArray::fromHex("00 22 33 20 01 01 11 01 00 00 00 01 00 00 66 77"),
                             QByteArray::fromHex("00 22 33 20 01 01 31 04 00 00 00 01 00 00 66 77"),
                             QByteArray::fromHex("00 22 33 20 01 01 32 04 00 00 00 01 00 00 66 77"),
                             QByteArray::fromHex("00 22 33 20 01 01 11 0B 00 00 00 01 00 00 66 77")}));
}

DECKHAND_TEST_GUILESS_MAIN(TstDeviceZT40Map)

#include "tst_DeviceZT40Map.moc"
