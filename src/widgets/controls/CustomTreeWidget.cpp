/*
 * Hands the parent to QTreeWidget and adds no behaviour beyond it.
 */
#include "widgets/controls/CustomTreeWidget.h"

CustomTreeWidget::CustomTreeWidget(QWidget* parent) : QTreeWidget(parent) {}
