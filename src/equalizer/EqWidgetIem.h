#pragma once

#include "equalizer/EqWidgetItemData.h"

#include <QFont>
#include <QFrame>
#include <QHash>
#include <QStringList>

class ComboBoxS1M3;
class DialS1M5;
class QCheckBox;
class QLabel;

// One band row of the band editor: the band number, the filter type, dials for gain,
// frequency and Q, and an on/off box. Every user change of a control leaves as
// dataChanged with the whole record and a mask of what changed; the setters are silent.
class EqWidgetIem : public QFrame
{
    Q_OBJECT

public:
    EqWidgetIem(int index, QWidget* parent = nullptr);

    EqWidgetItemData getData() const { return mData; }
    void setData(const EqWidgetItemData& data);
    // One value of the band, silently. A type that names no filter type and a number that
    // is none leave the row as it was; gain, frequency and Q are held to their dials'
    // ranges, and the record keeps what the dial shows.
    void setAttribute(const QString& attribute, const QString& value);
    EqWidgetIem& setFont(const QFont& font);
    void setIndex(int index);
    void setLanguage(const QString& language);
    void setScaleFactor(double factor);

    // True for the text of a filter type number, "0" to "4".
    static bool isFilterType(const QString& type);

    // The dial value lists: 102 frequencies in Hz and 47 Q values.
    static QList<float> frequencyList();
    static QList<float> qList();

signals:
    void dataChanged(int index, EqWidgetItemData data);

private:
    void setupConnections();
    void handleChange(quint8 kind, float value);
    void applyTypeItem(int item);
    void updateLayout();

    int mIndex;
    EqWidgetItemData mData;
    QFont mFont;
    QLabel* mLabel = nullptr;
    ComboBoxS1M3* mComboBoxType = nullptr;
    DialS1M5* mDialGain = nullptr;
    DialS1M5* mDialFreq = nullptr;
    DialS1M5* mDialQ = nullptr;
    QCheckBox* mCheckBoxSwitch = nullptr;
    QHash<QWidget*, QHash<QString, QStringList>> mLanguageTexts;
};
