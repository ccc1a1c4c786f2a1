/*
 * Copies the InputS1M7 table and changes only the selector, so layout edits there reach both
 * strips.
 */
#include "strips/input/InputS1M8.h"

#include <utility>

MicInputTable InputS1M8::table()
{
    MicInputTable table = InputS1M7::table();
    table.selector = MicInputTable::Selector::XlrShown;
    return table;
}

InputS1M8::InputS1M8(QWidget* parent, QString name) : InputS1M7(parent, table(), std::move(name)) {}

InputS1M8::~InputS1M8() = default;
