#pragma once

#include "equalizer/EqWidgetItemData.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class EqWidgetIem;
class QLabel;
class QScrollArea;

// The band editor: a header column naming the edited quantities and a horizontally
// scrolling strip of 0 to 32 band rows. User edits leave as a band record
// (itemDataChanged) and as one attribute triple per changed field (attributeChanged, with
// the object name <name>@<band>); band lists and single band attributes come in silently.
class EqualizerControllerS1M1 : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MaxItems = 32;

    explicit EqualizerControllerS1M1(QWidget* parent = nullptr);

    EqualizerControllerS1M1& setName(const QString& name);
    void setFont(const QFont& font);
    void setLanguage(const QString& language);
    void setScaleFactor(double factor);
    void setItemCount(int count);
    int itemCount() const { return int(mItems.size()); }
    QList<EqWidgetItemData> getItemDatas() const;
    void setItemDatas(const QList<EqWidgetItemData>& items);
    void setBandAttribute(const QString& band, const QString& attribute, const QString& value);
    void sendAllItemData();

    const QList<EqWidgetIem*>& items() const { return mItems; }

signals:
    void itemDataChanged(QString index, EqWidgetItemData data);
    void ItemCountChanged(int count);
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutPass();

    QFont mFont;
    double mScaleFactor = 1.0;
    int mItemWidth = 54;
    double mMarginRatio = 0.0;
    int mMargin = 0;
    QScrollArea* mScrollArea = nullptr;
    QWidget* mWidgetItems = nullptr;
    QLabel* mLabelType = nullptr;
    QLabel* mLabelGain = nullptr;
    QLabel* mLabelFreq = nullptr;
    QLabel* mLabelQ = nullptr;
    QList<EqWidgetIem*> mItems;
    QHash<QObject*, QHash<QString, QString>> mTexts;
};
