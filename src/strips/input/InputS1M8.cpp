#include "strips/input/InputS1M8.h"

#include "strips/input/InputS1M7.h"

MicInputTable InputS1M8::table()
{
    MicInputTable table = InputS1M7::table();
    table.selector = MicInputTable::Selector::XlrShown;
    return table;
}

InputS1M8::InputS1M8(QWidget* parent, QString name) : MicInputStrip(parent, table())
{
    if (!name.isEmpty())
        setName(name);
}

InputS1M8::~InputS1M8() = default;
