#pragma once

#include "sections/FieldSectionBase.h"
#include "strips/common/NamedObservers.h"
#include "strips/common/StripBase.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The workspace part of the plain sections (effect, loopback, output and the origin
// rows): the row of strips, whose reports go to the section's
// in_widgetList_attributeChanged slot, the default "Visible" names, the plain load, and
// the "Visible" list kept from the body's hide and add-back reports. Self is the section
// (its setters return it), Body its section body, Strip the family base of its strips.
// Self declares the slots and connects the body's reports to in_widgetBase_attributeChanged,
// which calls keepVisibleList.
template <class Self, class Body, class Strip>
class PlainStripSection : public Body, public NamedObservers
{
public:
    Self* setName(QString name)
    {
        this->setObjectName(name);
        setObserverNames(name);
        return self();
    }

    Self* setWidgetList(QList<Strip*> strips)
    {
        mWidgetList = strips;
        this->setStripRow(QList<StripBase*>(strips.cbegin(), strips.cend()), &Self::in_widgetList_attributeChanged);
        return self();
    }

    Self* addDefaultVisible(QList<Strip*> strips)
    {
        FieldSectionBase::appendDefaultNames(mDefaultVisible, QList<StripBase*>(strips.cbegin(), strips.cend()));
        return self();
    }

    void loadFromWorkspace() override { this->loadPlainVisible(this, mDefaultVisible); }

protected:
    PlainStripSection(QWidget* parent, const QString& name) : Body(parent) { setObserverNames(name); }

    // A hide or add-back report of the body ("Visible") updates the stored list.
    void keepVisibleList(const QString& objectName, const QString& attribute, const QString& value)
    {
        if (attribute == QLatin1String("Visible"))
            this->keepVisible(this, QStringLiteral("Visible"), objectName, value);
    }

    QList<Strip*> mWidgetList;
    QVariantList mDefaultVisible;

private:
    Self* self() { return static_cast<Self*>(this); }
};
