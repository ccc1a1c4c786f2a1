#pragma once

#include "strips/common/StripBase.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class ButtonBoxS1M1;
class NamedObservers;
class QLabel;
class QScrollArea;

// A page section: a title row and one horizontal, scrolling row of strips with hide
// and add-back. Strips are known by their default names; the section never deletes a
// strip on its own account. Every section pair (FieldInputBase1/FieldInputS1M1 and the
// others) is built on this one implementation; the workspace part of a pair calls the
// "Visible" keeping and loading below.
class FieldSectionBase : public QWidget
{
    Q_OBJECT

public:
    explicit FieldSectionBase(QWidget* parent = nullptr);
    ~FieldSectionBase() override;

    FieldSectionBase* setTitle(QString title);
    FieldSectionBase* setFont(QFont font);
    FieldSectionBase* setAdditionSizePercent(int widthPercent, int heightPercent);
    FieldSectionBase* setAdditionVisible(bool visible);
    FieldSectionBase* setBackgroundVisible(bool visible);
    FieldSectionBase* setWidgetListAll(QList<StripBase*> strips);
    FieldSectionBase* setVisibleList(QStringList names);

    QString title() const;
    bool additionVisible() const { return mAdditionVisible; }
    // Default names of every strip, in row order.
    QStringList defaultNames() const;
    // The strips shown, in row order.
    QStringList visibleNames() const;
    ButtonBoxS1M1* additionBox() const { return mWidgetAddition; }
    QWidget* container() const { return mWidgetContainer; }
    QRect titleRect() const { return mTitleRect; }
    QRect panelRect() const { return mPanelRect; }
    // The width of a strip whose minimum size is minimum in a row of height rowHeight.
    static int stripWidth(QSize minimum, int rowHeight);

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected slots:
    void in_mScrollArea_valueChanged(int value);
    void in_mWidgetListAll_attributeChanged(QString objectName, QString attribute, QString value);
    void in_mWidgetAddition_attributeChanged(QString objectName, QString attribute, QString value);

protected:
    struct StripEntry
    {
        bool visible = false;
        StripBase* strip = nullptr;
    };

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Places the strips; the column section has its own layout.
    virtual void relayout();

    // Places extras in the title row (the mixer's bus labels) after the title label;
    // returns the right edge that the panel reaches, or -1 for none. Called with the title
    // height and the fitted section font.
    virtual int layoutTitleExtras(int titleHeight);
    // The section's minimum width once the title row is placed.
    virtual int titleRowMinimumWidth() const;
    virtual void paintTitleExtras(class QPainter& painter);

    // The workspace part's shared steps, on the observer part of this section.
    // Marker missing: writes marker = true, then firstWrites (key, value) in order.
    void writeFirstLoad(NamedObservers* parts, const QList<QPair<QString, QVariant>>& firstWrites);
    // The stored list under key, or every strip's default name when hiding is off.
    QStringList storedVisible(NamedObservers* parts, const QString& key);
    // Appends (value non-zero) or removes the first occurrence of name in the list
    // under key; nothing without a bound workspace.
    void keepVisible(NamedObservers* parts, const QString& key, const QString& name, const QString& value);
    static QVariantList toVariantList(const QStringList& names);
    // A workspace part's row: close buttons where hiding is on, each strip's
    // attributeChanged to the part's slot (once), then the row itself. Null strips are
    // passed over.
    template <class Part>
    void setStripRow(const QList<StripBase*>& strips, void (Part::*slot)(QString, QString, QString))
    {
        QList<StripBase*> all;
        for (StripBase* strip : strips) {
            if (!strip)
                continue;
            if (mAdditionVisible)
                strip->setClosable(true);
            connect(strip, &StripBase::attributeChanged, static_cast<Part*>(this), slot, Qt::UniqueConnection);
            all.append(strip);
        }
        setWidgetListAll(all);
    }
    // Appends each strip's default name; null strips are passed over.
    static void appendDefaultNames(QVariantList& names, const QList<StripBase*>& strips);
    // The plain sections' load: marker and "Visible" = defaults when missing, then the
    // stored (or, with hiding off, every) strip shown.
    void loadPlainVisible(NamedObservers* parts, const QVariantList& defaultVisible);
    // Language announcement: English or Chinese title; anything else is ignored.
    void applyLanguage(const QString& attribute, const QString& value, const QString& english,
                       const QString& chinese);

    QFont mFont;
    float mTitleHeightPercent = 5.3f;
    QColor mFillColor{31, 31, 31};
    QColor mPanelColor{128, 128, 128};
    QRect mTitleRect;
    QRect mBodyRect;
    QRect mPanelRect;
    QLabel* mLabelTitle = nullptr;
    QScrollArea* mScrollArea = nullptr;
    int mScrollValue = 0;
    QWidget* mWidgetContainer = nullptr;
    QList<StripEntry*> mWidgetListAll;
    ButtonBoxS1M1* mWidgetAddition = nullptr;
    bool mBackgroundVisible = true;
    bool mAdditionVisible = true;
};
