#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QPushButton;

// The row of tabs of the settings dialog: checkable push buttons in one exclusive group,
// placed by a list of width weights (left margin, tab, gap, tab, ..., right margin) and
// with a font fitted to their height.
class CustomTabBar : public QWidget
{
    Q_OBJECT

public:
    explicit CustomTabBar(QWidget* parent = nullptr);

    void addTab(QString text);
    void setCurrentIndex(int index);
    void setWeights(QList<int> weights);
    void updateTabGeometry();

    int count() const { return int(mButtons.size()); }
    QPushButton* button(int index) const;

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPushButton*> mButtons;
    QButtonGroup* mButtonGroup = nullptr;
    QList<int> mWeights;
};
