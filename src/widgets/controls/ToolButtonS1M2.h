#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QString>
#include <QToolButton>

class QMenu;

// An icon button that opens a flat menu of named actions at once; each action has a text
// per language, and choosing one reports its object name on actionChanged. It paints only
// its icon and, while the menu has actions, a small arrow in the bottom-right corner.
class ToolButtonS1M2 : public QToolButton
{
    Q_OBJECT

public:
    explicit ToolButtonS1M2(QWidget* parent = nullptr);

    void addAction(QString name, QHash<QString, QString> texts);
    QAction* addSeparator();
    // The button's own icon, by resource path or as an icon.
    using QToolButton::setIcon;
    void setIcon(QString path);
    void setArrowIcon(QString path);
    void setMenuFont(const QFont& font);
    void setLanguage(QString language);

    QMenu* actionMenu() const { return mMenu; }

signals:
    void actionChanged(QString actionName);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QMenu* mMenu = nullptr;
    QString mLanguage = QStringLiteral("English");
    QHash<QAction*, QHash<QString, QString>> mActionTexts;
    double mIconWeight = 3.0;
    double mArrowWeight = 1.0;
    QIcon mArrowIcon;
    QColor mMenuBackground{45, 45, 45};
    QColor mMenuTextColor{166, 166, 166};
    QColor mSelectedBackground{66, 66, 66};
    QColor mSeparatorColor{62, 62, 62};
};
