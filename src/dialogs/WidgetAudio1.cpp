/*
 * Lets the user pick sample rate, buffer size and safe mode of the active USB audio device. Each
 * handler passes the pick to the driver, puts the control back to the driver's value if it was
 * refused, and then reports what the control shows. The setters work the other way round and only
 * fill or select. The lists keep each number as a string in the item data, and that data, not the
 * visible text, is what the handlers read.
 */
#include "dialogs/WidgetAudio1.h"

#include "device/USBAudioAPI.h"
#include "widgets/controls/ComboBoxS1M3.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Refills a list with one item per distinct value and selects current when it is listed.
void fill(ComboBoxS1M3* combo, const QList<unsigned>& values, unsigned current, const QString& suffix)
{
    // Emptied first, so the duplicate check below sees only values of the new list. A rate of
    // 48000 becomes the text "48000 Hz" with the data "48000".
    combo->clear();
    for (unsigned value : values) {
        const QString data = QString::number(value);
        if (combo->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            combo->addItem(data + suffix, data);
    }
    const int index =
        combo->findData(QString::number(current), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A current value that is not in the list causes no selection here.
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// After a refusal the driver kept its value; the poller reports only changes, so the
// list shows the driver's value again at once.
void showDriverValue(ComboBoxS1M3* combo, unsigned driverValue)
{
    const int index =
        combo->findData(QString::number(driverValue), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

WidgetAudio1::WidgetAudio1(QWidget* parent, QString name) : SettingsPage(parent, name, {22, 90, 132}, {60, 322, 60})
{
    resize(565, 311);
    // The rows must be added in the order of the captions below, which are assigned by position.
    mRowSampleRate = addRow(QStringLiteral(":/Icon/sample.svg"));
    mComboBoxSampleRate = addComboBox(mRowSampleRate, QStringLiteral("comboBox1"));
    mRowBufferSize = addRow(QStringLiteral(":/Icon/bufferSize.svg"));
    mComboBoxBufferSize = addComboBox(mRowBufferSize, QStringLiteral("comboBox2"));
    mRowSafeMode = addRow(QStringLiteral(":/Icon/safe.svg"));
    mButtonSafeMode = addSwitch(mRowSafeMode, QStringLiteral("button3"));

    setCaptions(QStringLiteral("English"),
                {QStringLiteral("Sample Rate"), QStringLiteral("Buffer Size"), QStringLiteral("Safe mode")});
    setCaptions(QStringLiteral("Chinese"),
                {QStringLiteral("采样率"), QStringLiteral("缓冲区大小"), QStringLiteral("安全模式")});
    applyCaptions(QStringLiteral("English"));

    // activated and clicked come from the user only: the setters never reach the driver.
    connect(mComboBoxSampleRate, &QComboBox::activated, this, &WidgetAudio1::in_comboBox1_activated);
    connect(mComboBoxBufferSize, &QComboBox::activated, this, &WidgetAudio1::in_comboBox2_activated);
    connect(mButtonSafeMode, &QPushButton::clicked, this, &WidgetAudio1::in_button3_clicked);
}

// The unit is part of the visible text only, so a pick still converts cleanly to a number.
void WidgetAudio1::setSampleRateList(QList<unsigned> rates, unsigned current)
{
    fill(mComboBoxSampleRate, rates, current, QStringLiteral(" Hz"));
}

void WidgetAudio1::setBufferSizeList(QList<unsigned> sizes, unsigned current)
{
    fill(mComboBoxBufferSize, sizes, current, QString());
}

void WidgetAudio1::setSafeMode(bool on)
{
    mButtonSafeMode->setChecked(on);
}

void WidgetAudio1::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    // Only the row captions depend on the language; one without a table leaves them as they are.
    if (attribute == QLatin1String("Language"))
        applyCaptions(value);
}

void WidgetAudio1::in_comboBox1_activated(int index)
{
    // The data was written by fill as a plain decimal number, so toUInt gives back the original
    // value.
    const QString data = mComboBoxSampleRate->itemData(index).toString();
    USBAudioAPI& api = USBAudioAPI::instance();
    if (!api.setSampleRateOfActiveDevice(data.toUInt()))
        showDriverValue(mComboBoxSampleRate, api.getSampleRateOfActiveDevice());
    // The report is what the page shows after the attempt: the driver's value when it
    // refused, so that nothing downstream follows a value the device does not have.
    emit attributeChanged(objectName(), QStringLiteral("SampleRate"), mComboBoxSampleRate->currentData().toString());
}

void WidgetAudio1::in_comboBox2_activated(int index)
{
    const QString data = mComboBoxBufferSize->itemData(index).toString();
    USBAudioAPI& api = USBAudioAPI::instance();
    if (!api.setBufferSizeOfActiveDevice(data.toUInt()))
        showDriverValue(mComboBoxBufferSize, api.getBufferSizeOfActiveDevice());
    // Reads the list again instead of reusing data. If 128 is picked and the driver refuses and
    // stays at a listed 256, the list is back on 256 and the report says "256".
    emit attributeChanged(objectName(), QStringLiteral("BufferSize"), mComboBoxBufferSize->currentData().toString());
}

// Qt toggles a checkable button before it emits clicked, so checked is the state the user wants.
// On refusal setChecked restores the driver's state without emitting clicked, so this handler is
// not entered again. The report therefore reads the button and not the argument.
void WidgetAudio1::in_button3_clicked(bool checked)
{
    USBAudioAPI& api = USBAudioAPI::instance();
    if (!api.setSafeModeOfActiveDevice(checked))
        mButtonSafeMode->setChecked(api.getSafeModeOfActiveDevice());
    emit attributeChanged(objectName(), QStringLiteral("SafeMode"),
                          mButtonSafeMode->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Lays the rows out by hand on every resize. In rows 500 wide the rate list gets 100 pixels and
// the buffer list 75. The font is fitted to the page height, so it has to be renewed here too.
void WidgetAudio1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const Metrics k = metrics();
    placeRow(mRowSampleRate, k, mComboBoxSampleRate, int(0.2 * k.w));
    placeRow(mRowBufferSize, k, mComboBoxBufferSize, int(0.15 * mRowBufferSize.widget->width()));
    placeSwitchRow(mRowSafeMode, k, mButtonSafeMode);
    const QFont font = fitFont();
    for (const Row& row : mRows)
        row.title->setFont(font);
    mComboBoxSampleRate->setFont(font);
    mComboBoxBufferSize->setFont(font);
}
