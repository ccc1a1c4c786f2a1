/*
 * Builds one equalizer band row and keeps its record, mData, in step with its controls. A user
 * action passes through handleChange, which updates the record, marks the changed fields, emits
 * dataChanged and then clears the mask. Values from outside come in through setData or
 * setAttribute, which set record and controls and emit nothing. Geometry and font sizes are worked
 * out in updateLayout, reached only through setScaleFactor, so a new size or font takes full
 * effect with the next call of that.
 */
#include "equalizer/EqWidgetIem.h"

#include "app/GlobalFont.h"
#include "widgets/controls/ComboBoxS1M3.h"
#include "widgets/gauges/DialS1M5.h"

#include <QCheckBox>
#include <QLabel>

#include <cmath>

namespace {

// An item's position is the type number kept as text in the record, so both lists must keep the
// same order, and gainless relies on lowpass and highpass being items 1 and 2. isFilterType takes
// its upper limit from the length of this list.
const QStringList kEnglishTypes = {"peaking", "lowpass", "highpass", "lowshelf", "highshelf"};
const QStringList kChineseTypes = {"峰值", "低通", "高通", "低架", "高架"};

// The frequency dial's default (a double-click returns to it) and the Q dial's; the Q a
// band starts at is the record's.
constexpr float kDefaultFreq = 632.0f;
constexpr float kDefaultQ = 0.707f;

// Lowpass and highpass have no gain: their gain dial is disabled, and a user who picks one also
// gets the gain set back to its default.
bool gainless(int item)
{
    return item == 1 || item == 2;
}

} // namespace

// The steps are equal ratios, 100 of them over the three decades from 20 Hz to 20 kHz, rounded to
// whole hertz. For example i = 50 gives 20 * 10^1.5 = 632.46, stored as 632, which is the dial's
// default.
QList<float> EqWidgetIem::frequencyList()
{
    QList<float> list;
    for (int i = 0; i <= 100; ++i)
        list.append(float(std::lround(20.0 * std::pow(10.0, 0.03 * i))));
    // The formula ends at 20000 with i = 100; this adds one last entry above it.
    list.append(22000.0f);
    return list;
}

// Ascending, but not evenly spaced. The dial's default of 0.707 is one of the entries, so keep it
// when changing the list.
QList<float> EqWidgetIem::qList()
{
    return {0.1f,    0.104f,  0.112f,  0.119f,  0.125f,  0.135f,  0.1405f, 0.1563f, 0.1953f, 0.2f,
            0.2168f, 0.2293f, 0.2441f, 0.2679f, 0.3052f, 0.3433f, 0.3815f, 0.4239f, 0.4421f, 0.4768f,
            0.5395f, 0.596f,  0.68f,   0.707f,  0.903f,  1.1642f, 1.3206f, 1.4552f, 1.819f,  2.0213f,
            2.2737f, 2.412f,  2.5623f, 2.8422f, 3.1452f, 3.5527f, 3.8477f, 4.4409f, 4.9865f, 5.5511f,
            6.0724f, 6.9389f, 7.7348f, 8.6736f, 10.842f, 13.5525f, 15.0f};
}

EqWidgetIem::EqWidgetIem(int index, QWidget* parent) : QFrame(parent), mIndex(index)
{
    // A row starts as the band the editor keeps for a band it has no values for (off, at
    // 632 Hz and Q 0.7), in its record and on its controls alike: a band shown, reported or
    // drawn before its first load shows what that load stores and sends. Its type is
    // peaking, as the type box shows.
    mData = EqWidgetItemData::defaultRecord(index);
    // defaultRecord sets no type. With "0" here, picking peaking on a fresh row does not count as
    // a change in handleChange.
    mData.type = QStringLiteral("0");

    // The sheet goes on before the children: set afterwards, it would style every one of
    // them again.
    setStyleSheet(QStringLiteral("EqWidgetIem {    background-color: rgb(22,22,22);}QLabel {    color: #A1A1A1;}"));

    mLabel = new QLabel(QString::number(mIndex), this);
    mLabel->setObjectName(QStringLiteral("label"));
    mLabel->setAlignment(Qt::AlignCenter);

    mComboBoxType = new ComboBoxS1M3(this, Qt::AlignCenter);
    mComboBoxType->setObjectName(QStringLiteral("comboBoxType"));
    mComboBoxType->setTextColor(QColor(161, 161, 161));
    mComboBoxType->setArrowScale(0.5);
    mComboBoxType->addItems(kEnglishTypes);

    mDialGain = new DialS1M5(this);
    mDialGain->setObjectName(QStringLiteral("dialGain"));
    mDialGain->setRange(-12, 12)
        .setDefault(0)
        .setValue(0)
        .setMouseStep(0.1f)
        .setWheelStep(0.5f)
        .setKeyStep(1)
        .setPrecision(1)
        .showPlusSign(true)
        .setSizingText(QStringLiteral("00.000"))
        .setEditable(true)
        .setEditPrecision(1)
        .setDisabledColor(QColor(81, 81, 81));

    mDialFreq = new DialS1M5(this);
    mDialFreq->setObjectName(QStringLiteral("dialFreq"));
    mDialFreq->setMode(1)
        .setValueList(frequencyList())
        .setDefault(kDefaultFreq)
        .setValue(mData.freq)
        .setMouseStep(1)
        .setWheelStep(1)
        .setKeyStep(1)
        .setPrecision(0)
        .setSizingText(QStringLiteral("00.000"))
        .setEditable(true)
        .setEditPrecision(0)
        .setDisabledColor(QColor(81, 81, 81));

    mDialQ = new DialS1M5(this);
    mDialQ->setObjectName(QStringLiteral("dialQ"));
    mDialQ->setMode(1)
        .setValueList(qList())
        .setDefault(kDefaultQ)
        .setValue(mData.q)
        .setMouseStep(1)
        .setWheelStep(1)
        .setKeyStep(1)
        .setPrecision(3)
        .setSizingText(QStringLiteral("00.000"))
        .setEditable(true)
        .setEditPrecision(3)
        .setDisabledColor(QColor(81, 81, 81));

    mCheckBoxSwitch = new QCheckBox(this);
    mCheckBoxSwitch->setObjectName(QStringLiteral("checkBoxSwitch"));
    mCheckBoxSwitch->setChecked(mData.enabled);

    // This has to follow the creation of all five controls, since the connections use their
    // pointers.
    setupConnections();
    // The language names are the keys setLanguage looks up, so they must match the text it is
    // given exactly.
    mLanguageTexts[mComboBoxType] = {{QStringLiteral("English"), kEnglishTypes},
                                     {QStringLiteral("Chinese"), kChineseTypes}};
}

// All five controls end in handleChange, each with its own change bit as the kind and its value as
// a float: the item number for the type, 1 or 0 for the switch. The combo box uses activated and
// the check box clicked because Qt emits neither when code sets the item or the check state.
void EqWidgetIem::setupConnections()
{
    // Only user actions reach these signals; the setters stay silent.
    connect(mComboBoxType, qOverload<int>(&QComboBox::activated), this,
            [this](int item) { handleChange(EqWidgetItemData::ChangedType, float(item)); });
    connect(mDialGain, &DialS1M5::valueChanged, this,
            [this](float value) { handleChange(EqWidgetItemData::ChangedGain, value); });
    connect(mDialFreq, &DialS1M5::valueChanged, this,
            [this](float value) { handleChange(EqWidgetItemData::ChangedFreq, value); });
    connect(mDialQ, &DialS1M5::valueChanged, this,
            [this](float value) { handleChange(EqWidgetItemData::ChangedQ, value); });
    connect(mCheckBoxSwitch, &QCheckBox::clicked, this,
            [this](bool checked) { handleChange(EqWidgetItemData::ChangedSwitch, checked ? 1.0f : 0.0f); });
}

// Takes one user action into the record. A bit is set only when the value differs from the record,
// but dataChanged goes out either way, so a receiver can get a mask of 0, for instance when the
// current type is picked again.
void EqWidgetIem::handleChange(quint8 kind, float value)
{
    switch (kind) {
    case EqWidgetItemData::ChangedType: {
        const QString type = QString::number(int(value));
        if (type != mData.type) {
            mData.type = type;
            mData.changed |= EqWidgetItemData::ChangedType;
        }
        // Choosing a type without gain can change two fields at once. With a gain of 3, picking
        // lowpass stores type "1" and gain 0, and the mask becomes 1 + 2 = 3, so a single
        // dataChanged reports both.
        if (gainless(int(value))) {
            mDialGain->setValue(mDialGain->getDefault());
            if (mDialGain->getValue() != mData.gain) {
                mData.gain = mDialGain->getValue();
                mData.changed |= EqWidgetItemData::ChangedGain;
            }
        }
        // This runs for the other types too, so that going back from lowpass to peaking enables
        // the dial again. The gain then stays at the default, as the earlier one is not kept.
        mDialGain->setEnabled(!gainless(mComboBoxType->currentIndex()));
        break;
    }
    case EqWidgetItemData::ChangedGain:
        if (value != mData.gain) {
            mData.gain = value;
            mData.changed |= EqWidgetItemData::ChangedGain;
        }
        break;
    case EqWidgetItemData::ChangedFreq:
        if (value != mData.freq) {
            mData.freq = value;
            mData.changed |= EqWidgetItemData::ChangedFreq;
        }
        break;
    case EqWidgetItemData::ChangedQ:
        if (value != mData.q) {
            mData.q = value;
            mData.changed |= EqWidgetItemData::ChangedQ;
        }
        break;
    case EqWidgetItemData::ChangedSwitch: {
        const bool on = value != 0.0f;
        if (on != mData.enabled) {
            mData.enabled = on;
            mData.changed |= EqWidgetItemData::ChangedSwitch;
        }
        break;
    }
    default:
        break;
    }
    emit dataChanged(mIndex, mData);
    // Cleared only after the emit, which needs the mask. Left set, these bits would be reported
    // again with the next action.
    mData.changed = 0;
}

// Shows a type without touching the record. Unlike a user's choice it leaves the gain value alone,
// so a stored lowpass band keeps the gain it came with, behind a disabled dial.
void EqWidgetIem::applyTypeItem(int item)
{
    mComboBoxType->setCurrentIndex(item);
    mDialGain->setEnabled(!gainless(mComboBoxType->currentIndex()));
}

// The record is taken over whole, with its own index and mask, and is not read back from the
// dials. A value a dial would show differently therefore stays in the record as given, whereas
// setAttribute keeps what the dial shows.
void EqWidgetIem::setData(const EqWidgetItemData& data)
{
    mData = data;
    applyTypeItem(data.type.toInt());
    mDialGain->setValue(data.gain);
    mDialFreq->setValue(data.freq);
    mDialQ->setValue(data.q);
    mCheckBoxSwitch->setChecked(data.enabled);
}

// Exactly one character from '0' up to the last list position passes: "4" does, while "5", "04"
// and "-1" do not. The single-character test limits the list to ten types.
bool EqWidgetIem::isFilterType(const QString& type)
{
    return type.size() == 1 && type.at(0) >= QLatin1Char('0') && type.at(0) < QLatin1Char('0' + kEnglishTypes.size());
}

void EqWidgetIem::setAttribute(const QString& attribute, const QString& value)
{
    // A number is shown by its dial, which holds it to its range; the record keeps that.
    const auto held = [&value](DialS1M5* dial, float& field) {
        bool ok = false;
        const float v = value.toFloat(&ok);
        // toFloat also accepts texts such as "nan" and "inf" and reports success, so the finite
        // check is needed to keep them out of the dial and the record.
        if (!ok || !std::isfinite(v))
            return;
        dial->setValue(v);
        // Reading the dial back keeps the two equal: a gain of "20" on the -12 to 12 dial leaves
        // 12 in the record.
        field = dial->getValue();
    };
    // Attribute names are the ones EqWidgetItemData::allAttributes produces; any other name
    // changes nothing. The mask is left alone, since it describes user actions only.
    if (attribute == QLatin1String("Type")) {
        if (!isFilterType(value))
            return;
        applyTypeItem(value.toInt());
        mData.type = value;
    } else if (attribute == QLatin1String("Gain")) {
        held(mDialGain, mData.gain);
    } else if (attribute == QLatin1String("Freq")) {
        held(mDialFreq, mData.freq);
    } else if (attribute == QLatin1String("Q")) {
        held(mDialQ, mData.q);
    } else if (attribute == QLatin1String("Switch")) {
        mData.enabled = value.toInt() != 0;
        mCheckBoxSwitch->setChecked(mData.enabled);
    }
}

// Gives the font to the controls at once, but the band number gets it, and all sizes are fitted to
// the row, only in updateLayout.
EqWidgetIem& EqWidgetIem::setFont(const QFont& font)
{
    mFont = font;
    mComboBoxType->setFont(font);
    mDialGain->setFont(font);
    mDialFreq->setFont(font);
    mDialQ->setFont(font);
    return *this;
}

// Changes the number shown and the one dataChanged carries; the index inside the record is not
// touched.
void EqWidgetIem::setIndex(int index)
{
    mIndex = index;
    mLabel->setText(QString::number(index));
}

// Renames the items in place, which keeps the selected item and so the type number; clearing and
// refilling the box would lose the selection. A language without texts leaves the present ones.
void EqWidgetIem::setLanguage(const QString& language)
{
    for (auto it = mLanguageTexts.cbegin(); it != mLanguageTexts.cend(); ++it) {
        if (!it.value().contains(language))
            continue;
        auto* box = qobject_cast<ComboBoxS1M3*>(it.key());
        const QStringList texts = it.value().value(language);
        for (int i = 0; box && i < texts.size() && i < box->count(); ++i)
            box->setItemText(i, texts.at(i));
    }
}

// The layout depends on the row's own size rather than the factor, so the owner must set the
// geometry before calling this.
void EqWidgetIem::setScaleFactor(double factor)
{
    Q_UNUSED(factor);
    updateLayout();
}

// Stacks the controls from top to bottom as fractions of the height: number, type box, three
// dials, check box. For a row of 60 by 500, the number takes 35, the type box starts at 45 and is
// 30 high, the dials are 117 high at 92, 218 and 344, and the box sits at 461 with a side of 35,
// ending at 496. When a fraction changes, check that the sum still fits the height.
void EqWidgetIem::updateLayout()
{
    const int w = width();
    const int h = height();
    const int a = int(0.07 * h);
    const int b = int(0.9 * w);
    const int c = int(0.02 * h + a);
    const int d = int(0.06 * h);
    const int y1 = int(0.035 * h + d + c);
    const int dialHeight = int(0.2341 * h);
    const int y2 = int(y1 + 0.019 * h + dialHeight);
    const int y3 = int(y2 + 0.019 * h + dialHeight);
    mLabel->setGeometry(0, 0, w, a);
    mComboBoxType->setGeometry((w - b) / 2, c, b, d);
    mDialGain->setGeometry(0, y1, w, dialHeight);
    mDialFreq->setGeometry(0, y2, w, dialHeight);
    mDialQ->setGeometry(0, y3, w, dialHeight);
    mCheckBoxSwitch->setGeometry((w - a) / 2, y3 + dialHeight, a, a);

    // The indicator is a little smaller than its box: a box of 35 gives 31 px, with a corner
    // radius of 3.1 px.
    const int indicator = int(mCheckBoxSwitch->height() * 0.9);
    mCheckBoxSwitch->setStyleSheet(
        QStringLiteral("QCheckBox::indicator {width: %1px;height: %1px;border-radius: %2px;}"
                       "QCheckBox::indicator:checked {    image:url(:/Icon/CheckBox_Checked.png);}"
                       "QCheckBox::indicator:unchecked {    image:url(:/Icon/CheckBox_Uncheck.png);}")
            .arg(indicator)
            .arg(QString::number(indicator / 10.0)));

    QFont labelFont = mFont;
    // QFont needs a point size above zero, so 1 is the floor for a row that has hardly any height
    // yet.
    labelFont.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, mLabel->height())));
    mLabel->setFont(labelFont);
    QFont controlFont = mFont;
    // The dials take the size fitted to the type box, so that the texts of all four controls
    // match.
    controlFont.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, int(mComboBoxType->height() * 0.95))));
    mComboBoxType->setFont(controlFont);
    mDialGain->setFont(controlFont);
    mDialFreq->setFont(controlFont);
    mDialQ->setFont(controlFont);
}
