#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class QCheckBox;
class QMenu;
class QToolButton;

// The output-type button in the header of the ZT40 output strip. It keeps the ordered list
// of output types, a bit mask of the types that take part in switching and the current
// type. A click moves on to the next selected type and reports its 1-based position; a
// right click opens the menu of check boxes that changes the mask. Knows nothing of the
// device or the workspace: the strip feeds the stored mask and type back in.
class ZT40_PrivateWidget3_1 : public QWidget
{
    Q_OBJECT

public:
    struct OutputTypeItem
    {
        QString name;
        QHash<QString, QString> texts;
        QCheckBox* checkBox = nullptr;
        bool selected = false;
    };

    explicit ZT40_PrivateWidget3_1(QWidget* parent = nullptr);
    ~ZT40_PrivateWidget3_1() override;

    ZT40_PrivateWidget3_1* addItem(QString name, QHash<QString, QString> texts);
    ZT40_PrivateWidget3_1* setSelectedState(int mask);
    // 1-based; kept within 0 .. item count (current position -1 .. count - 1).
    ZT40_PrivateWidget3_1* setCurrentType(int index);
    ZT40_PrivateWidget3_1* setLanguage(QString language);
    ZT40_PrivateWidget3_1* setFont(QFont font);
    ZT40_PrivateWidget3_1* setIconPath(QString path);
    ZT40_PrivateWidget3_1* setItemMetrics(int pointSize, QSize itemSize);

    int selectedState() const { return mSelectedState; }
    // 1-based position of the current item (0 before the first item).
    int currentType() const { return mCurrent + 1; }
    QMenu* menu() const { return mMenu.get(); }
    QToolButton* toolButton() const { return mToolButton; }
    const QList<OutputTypeItem>& items() const { return mItems; }

signals:
    void selectTypeChanged(int selectedState);
    void currentTypeChanged(int index);

public slots:
    void in_mToolButton_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onItemClicked(const QString& name, bool checked);
    void openMenu();
    void applyLooks();

    std::unique_ptr<QMenu> mMenu;
    QToolButton* mToolButton = nullptr;
    QFont mFont;
    QString mTextColor = QStringLiteral("rgb(216, 216, 216)");
    QString mIconPath;
    QList<OutputTypeItem> mItems;
    int mSelectedState = 0;
    int mCurrent = 0;
    QSize mItemSize;
};
