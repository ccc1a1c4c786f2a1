#pragma once

// Registers the resources compiled into the product library (fonts, drawn artwork,
// hand-written icons). A static library's resources are dropped by the linker unless
// something references them, so the program and every test call this once.
class ResourceLoader
{
public:
    static void init();
};
