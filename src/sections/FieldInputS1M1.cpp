/*
 * Counts how many input strips are soloed and keeps that count and the visible list in the
 * workspace. Strip reports enter through in_widgetList_attributeChanged, while hide and add-back
 * reports come from the base signal. The strips share the counter by pointer. loadFromWorkspace
 * refreshes both values and echoes the count.
 */
#include "sections/FieldInputS1M1.h"

#include "strips/common/StoredNumber.h"
#include "strips/input/InputBase.h"

#include <algorithm>

FieldInputS1M1::FieldInputS1M1(QWidget* parent, QString name) : FieldInputBase1(parent)
{
    setObserverNames(name);
    connect(static_cast<FieldSectionBase*>(this), &FieldSectionBase::attributeChanged, this,
            &FieldInputS1M1::in_widgetBase_attributeChanged);
}

FieldInputS1M1::~FieldInputS1M1() = default;

FieldInputS1M1* FieldInputS1M1::setName(QString name)
{
    setObjectName(name);
    setObserverNames(name);
    return this;
}

FieldInputS1M1* FieldInputS1M1::setWidgetList(QList<InputBase*> strips)
{
    mWidgetList.clear();
    for (InputBase* strip : strips) {
        if (!strip)
            continue;
        mWidgetList.append(strip);
        // The strip gets the counter's address, not a number, so the count is updated before any
        // strip is notified.
        strip->bindSoloState(&mSoloCount);
    }
    setStripRow(QList<StripBase*>(strips.cbegin(), strips.cend()), &FieldInputS1M1::in_widgetList_attributeChanged);
    return this;
}

FieldInputS1M1* FieldInputS1M1::addDefaultVisible(QList<InputBase*> strips)
{
    appendDefaultNames(mDefaultVisible, QList<StripBase*>(strips.cbegin(), strips.cend()));
    return this;
}

void FieldInputS1M1::in_widgetList_attributeChanged(QString, QString attribute, QString value)
{
    if (attribute != QLatin1String("Solo"))
        return;
    const int before = mSoloCount;
    if (StoredNumber::toInt(value) != 0)
        mSoloCount = before + 1;
    else
        mSoloCount = std::max(before - 1, 0);
    // Only a crossing between zero and non-zero matters to the strips: 0 to 1 and 1 to 0 notify
    // them, 1 to 2 does not.
    if ((before == 0) != (mSoloCount == 0)) {
        // Looping over a copy keeps the iteration valid if a strip's reaction leads to a change of
        // mWidgetList.
        const QList<InputBase*> strips = mWidgetList;
        for (InputBase* strip : strips)
            strip->soloModeChanged();
    }
    saveValue(QStringLiteral("SoloState"), mSoloCount);
    emit attributeChanged(QStringLiteral("Input_All"), QStringLiteral("Save_SoloState"), QString::number(mSoloCount));
}

void FieldInputS1M1::loadFromWorkspace()
{
    // The defaults are handed over before the reads below.
    writeFirstLoad(this, {{QStringLiteral("SoloState"), 0}, {QStringLiteral("Visible"), mDefaultVisible}});
    mSoloCount = std::max(loadInt(QStringLiteral("SoloState")), 0);
    setVisibleList(storedVisible(this, QStringLiteral("Visible")));
    emit attributeChanged(QStringLiteral("Input_All"), QStringLiteral("Save_SoloState"), QString::number(mSoloCount));
}

void FieldInputS1M1::appSettingChanged(QString, QString attribute, QString value)
{
    applyLanguage(attribute, value, QStringLiteral("Input"), QStringLiteral("输入"));
}

void FieldInputS1M1::in_widgetBase_attributeChanged(QString objectName, QString attribute, QString value)
{
    if (attribute == QLatin1String("Visible"))
        keepVisible(this, QStringLiteral("Visible"), objectName, value);
}
