#pragma once

#include "sections/FieldSectionBase.h"
#include "sections/MixBusInfo.h"

#include <QHash>
#include <QList>
#include <QPointer>

class QLabel;

// The mixer section body: the section of strips plus one clickable label per mix bus in
// the title row. A click on a label other than the current one makes it current and
// reports (empty object name, "Mixer", bus key). Without buses the title row holds the
// title alone; before the first load no label is current.
class FieldMixerBase1 : public FieldSectionBase
{
    Q_OBJECT

public:
    explicit FieldMixerBase1(QWidget* parent = nullptr);
    ~FieldMixerBase1() override;

    FieldMixerBase1* setMixList(QList<MixBusInfo> buses);
    FieldMixerBase1* setCurrentMix(QString key);
    QStringList mixTexts() const;
    QColor mixColor(QString text) const;
    QStringList mixKeys() const { return mMixKeys; }
    QLabel* mixLabel(const QString& key) const;
    QString currentMixLabel() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    int layoutTitleExtras(int titleHeight) override;
    int titleRowMinimumWidth() const override;
    void paintTitleExtras(QPainter& painter) override;

private:
    struct MixBusLabel
    {
        QLabel* label = nullptr;
        QColor colorNormal;
        QColor colorHover;
        QColor colorCurrent;
    };
    const MixBusLabel* entryOf(const QLabel* label) const;
    void colour(const QLabel* label, QColor MixBusLabel::*which);

    QStringList mMixKeys;
    QHash<QString, MixBusLabel> mMixLabels;
    QPointer<QLabel> mLabelCurrent;
    QPointer<QLabel> mLabelHovered;
};
